// The text bank reader: one entry per header line, its detail lines below.
#include "Banks/BankParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>
#include "Platform/CompilerQuirks.h"

namespace SoundKit::Banks {

// Gives the entry as messages show it: with kind "event", a name prints as event "Jump" and an
// entry declared by number as event id 42.
std::string EntryName::Describe(const char* kind) const {
  if (!name.empty()) return std::string(kind) + " \"" + name + "\"";
  return std::string(kind) + " id " + std::to_string(id);
}

// Clamps the value to min..max, then reads the gain off the curve; before the first point and
// after the last the gain stays flat. With points (0, 0.2) and (10, 1.0), a value of 5 gives t =
// 0.5 and a gain of 0.6.
float ParameterDef::GainAt(float value) const {
  const float v = std::clamp(value, min, max);
  // Without points the gain is a straight ramp from 0 at min to 1 at max: 25 in a range of 0 to
  // 100 gives 0.25. The max > min test keeps an empty range from dividing by zero.
  if (curve.empty()) return max > min ? (v - min) / (max - min) : 1.0f;
  if (v <= curve.front().first) return curve.front().second;
  // Finds the first point at or above v. The one before it lies strictly below v, so the two
  // bracket it; x1 - x0 is above zero because the parser takes points only in rising order.
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const auto& [x1, g1] = curve[i];
    if (v <= x1) {
      const auto& [x0, g0] = curve[i - 1];
      // Points a few denormals apart lose the gain step in the product, so
      // the fraction is taken first and the result kept between the points.
      const float t = std::clamp((v - x0) / (x1 - x0), 0.0f, 1.0f);
      return std::clamp(g0 + (g1 - g0) * t, std::min(g0, g1), std::max(g0, g1));
    }
  }
  return curve.back().second;
}

// The pointer goes into the states vector, so it must not be kept beyond the group or a change to
// its states.
const StateDef* StateGroupDef::Find(UniqueId state) const {
  for (const auto& s : states)
    if (s.name.id == state) return &s;
  return nullptr;
}

bool SwitchGroupDef::Has(UniqueId value) const {
  return std::any_of(switches.begin(), switches.end(), [&](const EntryName& s) { return s.id == value; });
}

namespace {

// A line that does not parse; `what` says why.
struct BadLine {
  std::string what;
};

// Splits a line into words at spaces and tabs. A carriage return counts as blank too, so files
// with Windows line ends parse the same. The words are views into the bank's text and hold no copy
// of it.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // A '#' starts a comment only where a word would begin; inside one, as in "hit#2.wav", it is
    // part of the word.
    if (i >= line.size() || line[i] == '#') break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }
GCC12_FALSE_ALARM_END

std::optional<UniqueId> ParseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int base = 10;
  // A bare "0x" is too short for this branch; it is read as decimal and refused at the 'x'.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  std::uint64_t v = 0;
  // Reading into 64 bits lets 4294967296 be seen as too large instead of wrapping to 0. The end
  // check refuses trailing text, so "12ab" is no number.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<UniqueId>(v);
}

// The first digit decides: "3rd" counts as a number and is then refused as malformed, not hashed
// as a name.
bool LooksNumeric(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

// A reference to a state, switch or group: a number is an identifier, any
// other word a name that is hashed.
UniqueId ParseRef(std::string_view s, const char* what) {
  if (s.empty()) throw BadLine{std::string("empty ") + what};
  if (LooksNumeric(s)) {
    // Zero is refused because id 0 means "not named yet" in EntryName.
    auto id = ParseNumber(s);
    if (!id || *id == 0) throw BadLine{std::string("bad ") + what + " identifier " + Quote(s)};
    return *id;
  }
  return Engine::GetIDFromString(s);
}

float ParseFloat(std::string_view s, const char* what) {
  float v = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan", which would spread through each gain computed from
  // them, hence the finite check.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    throw BadLine{std::string("bad ") + what + " " + Quote(s)};
  return v;
}

float ParseGain(std::string_view s, const char* what) {
  float g = ParseFloat(s, what);
  if (g < 0.0f || g > 1.0f) throw BadLine{std::string(what) + " " + Quote(s) + " is outside 0 to 1"};
  return g;
}

Bus ParseBus(std::string_view s) {
  if (s == "sfx") return Bus::Sfx;
  if (s == "music") return Bus::Music;
  throw BadLine{"unknown bus " + Quote(s) + " (sfx or music)"};
}

// "key=value" split; a token without '=' gives an empty key.
std::pair<std::string_view, std::string_view> KeyValue(std::string_view token) {
  // Splits at the first '=', so the value may itself contain more of them.
  auto eq = token.find('=');
  if (eq == std::string_view::npos) return {{}, token};
  return {token.substr(0, eq), token.substr(eq + 1)};
}

// The entry's own name: a word that is hashed, or "id=<number>".
EntryName ParseEntryName(const std::vector<std::string_view>& t, const char* kind) {
  if (t.size() < 2) throw BadLine{std::string(kind) + " without a name or id"};
  auto [key, value] = KeyValue(t[1]);
  EntryName n;
  // "event Jump" keeps the word and hashes it for the id; "event id=42" sets the id and leaves the
  // name empty, which is how Describe tells the two apart.
  if (key == "id") {
    auto id = ParseNumber(value);
    if (!id || *id == 0) throw BadLine{"bad identifier " + Quote(value)};
    n.id = *id;
  } else if (!key.empty() || LooksNumeric(t[1])) {
    // A name starting with a digit could not be referred to later, since ParseRef would take the
    // same word for an identifier.
    throw BadLine{"bad name " + Quote(t[1]) + " (a word, or id=<number>)"};
  } else {
    n.name = std::string(t[1]);
    n.id = Engine::GetIDFromString(n.name);
  }
  return n;
}

// Throws on each call, so the option loops need nothing after it to stop.
void UnknownOption(std::string_view token) { throw BadLine{"unknown option " + Quote(token)}; }

// The media file must come first; the options after it may stand in any order, and a repeated
// gain, bus or when replaces the earlier one. The '=' test turns "play gain=0.5" into a missing
// file instead of a file of that name.
PlayAction ParsePlay(const std::vector<std::string_view>& t) {
  if (t.size() < 2 || t[1].find('=') != std::string_view::npos) throw BadLine{"play without a media file"};
  PlayAction p;
  p.media = std::string(t[1]);
  for (std::size_t i = 2; i < t.size(); ++i) {
    auto [key, value] = KeyValue(t[i]);
    if (key.empty() && value == "loop") {
      p.loop = true;
    } else if (key == "gain") {
      p.gain = ParseGain(value, "gain");
    } else if (key == "bus") {
      p.bus = ParseBus(value);
    } else if (key == "when") {
      // "when=surface:grass" splits at the first colon into group and switch, and either half may
      // be a word or a number. An empty half is refused by ParseRef. Whether the group exists is
      // not checked here, as another bank may define it.
      auto colon = value.find(':');
      if (colon == std::string_view::npos) throw BadLine{"when=" + std::string(value) + " is not group:switch"};
      p.when =
          std::make_pair(ParseRef(value.substr(0, colon), "switch group"), ParseRef(value.substr(colon + 1), "switch"));
    } else {
      UnknownOption(t[i]);
    }
  }
  return p;
}

// Takes exactly one target. An empty "media=" drops through to the last branch and is refused
// there.
StopAction ParseStop(const std::vector<std::string_view>& t) {
  if (t.size() != 2) throw BadLine{"stop takes one target: media=<file> or bus=<bus>"};
  auto [key, value] = KeyValue(t[1]);
  StopAction s;
  if (key == "media" && !value.empty()) {
    s.target = StopAction::Target::Media;
    s.media = std::string(value);
  } else if (key == "bus") {
    s.target = StopAction::Target::Bus;
    s.bus = ParseBus(value);
  } else {
    throw BadLine{"stop takes media=<file> or bus=<bus>, not " + Quote(t[1])};
  }
  return s;
}

// None means no entry is open. Unknown stands for a misspelt header, whose detail lines are
// swallowed without further messages.
enum class Kind { None, Unknown, Event, Parameter, StateGroup, SwitchGroup };

const char* KindWord(Kind k) {
  switch (k) {
    case Kind::Event: return "event";
    case Kind::Parameter: return "parameter";
    case Kind::StateGroup: return "state group";
    case Kind::SwitchGroup: return "switch group";
    default: return "entry";
  }
}

// Reads one bank line by line with at most one entry open at a time. A header line closes the open
// entry and opens the next, detail lines add to it, and Close checks it and moves it to the
// output. A line that does not parse throws BadLine, which Line, Open and Close catch and turn
// into a message through Fail, so it does not leave the class. Run moves the result out, so a
// Parser serves for one bank.
class Parser {
 public:
  explicit Parser(std::string bank) : bankName(std::move(bank)) {}

  BankContent Run(std::string_view text) {
    int lineNo = 0;
    std::size_t pos = 0;
    // The "<=" also visits the empty line after a final newline: for "a\n" the passes start at 0
    // and 2, and pos = 3 ends the loop. That blank line yields no words and changes nothing.
    while (pos <= text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      ++lineNo;
      Line(text.substr(pos, end - pos), lineNo);
      pos = end + 1;
    }
    // No header follows the last entry to close it, so it is closed here. After an "end" line this
    // does nothing, as no entry is open.
    Close();
    if (!ended) {
      // A bank cut short still parses up to where it was cut; this line is
      // how a missing tail is told from a bank that has no more entries.
      out.messages.push_back("SoundKit: bank \"" + bankName + "\" has no \"end\" line after line " +
                             std::to_string(lastLine) +
                             ": the file is cut short; what it holds is loaded, and the rest is missing.");
    }
    // A member is not moved from by a plain return; without std::move the whole content would be
    // copied.
    return std::move(out);
  }

 private:
  void Line(std::string_view line, int lineNo) {
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first word and make it
    // unknown.
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    auto t = Tokens(line);
    if (t.empty()) return;
    const std::string_view word = t[0];
    lastLine = lineNo;
    if (ended) {
      // One message covers whatever follows "end", however many lines there are.
      if (!afterEndReported) {
        out.messages.push_back("SoundKit: bank \"" + bankName + "\", line " + std::to_string(lineNo) +
                               ": text after the \"end\" line; it is ignored up to the end of the file.");
      }
      afterEndReported = true;
      return;
    }
    // "end" counts only at the very start of a line. Indented, it is handled as a detail line,
    // which no entry kind accepts, so it spoils the open entry.
    if (word == "end" && line.front() != ' ' && line.front() != '\t') {
      Close();
      ended = true;
      if (t.size() > 1) Report(lineNo, "", "\"end\" takes nothing after it", false);
      return;
    }
    // Header words count with or without indentation, so an indented "event" also starts a new
    // entry.
    const Kind header = word == "event"         ? Kind::Event
                        : word == "parameter"   ? Kind::Parameter
                        : word == "stategroup"  ? Kind::StateGroup
                        : word == "switchgroup" ? Kind::SwitchGroup
                                                : Kind::None;
    if (header != Kind::None) {
      Close();
      Open(header, t, lineNo);
      return;
    }
    const bool detailWord = word == "play" || word == "stop" || word == "point" || word == "state" || word == "switch";
    if (!detailWord && line.front() != ' ' && line.front() != '\t') {
      // An unknown word at the start of a line: a misspelt entry. Its own
      // lines go with it, and the entry before it is not blamed.
      Close();
      Report(lineNo, "", "unknown entry " + Quote(word) + " (event, parameter, stategroup or switchgroup)", true);
      // Unknown together with broken makes the lines below be skipped and Close drop the entry
      // silently, as its message is already written.
      kind = Kind::Unknown;
      broken = true;
      return;
    }
    // Reached by detail or indented lines before the first header; after that, an entry of some
    // kind, even Unknown, stays open until "end".
    if (kind == Kind::None) {
      Report(lineNo, "", "line " + Quote(Trimmed(line)) + " belongs to no entry", false);
      return;
    }
    if (broken) return;  // the entry is already left out
    // The first bad detail line marks the entry broken, so later ones are skipped and the entry
    // gets a single message.
    try {
      Detail(word, t);
    } catch (const BadLine& bad) {
      Fail(lineNo, bad.what);
    }
  }

  // Resets the state shared by the entry's lines before parsing the header. If the header fails,
  // kind stays set and broken is true, so its detail lines are passed over and not reported as
  // belonging to no entry.
  void Open(Kind k, const std::vector<std::string_view>& t, int lineNo) {
    kind = k;
    broken = false;
    entryLine = lineNo;
    name = EntryName{};
    try {
      name = ParseEntryName(t, KindWord(k));
      switch (k) {
        case Kind::Event:
          if (t.size() > 2) UnknownOption(t[2]);
          event = EventDef{name, lineNo, {}};
          break;
        case Kind::Parameter: OpenParameter(t, lineNo); break;
        case Kind::StateGroup:
        case Kind::SwitchGroup: OpenGroup(k, t, lineNo); break;
        default: break;
      }
    } catch (const BadLine& bad) {
      // When the name itself was refused, the raw word is kept for the message: "event 9lives" is
      // reported as event "9lives". With no word at all, the message says just "event".
      if (name.id == 0) name.name = t.size() > 1 ? std::string(t[1]) : std::string();
      Fail(lineNo, bad.what);
    }
  }

  // Options may come in any order, so the bounds and the default are compared only after the loop
  // has read them.
  void OpenParameter(const std::vector<std::string_view>& t, int lineNo) {
    parameter = ParameterDef{};
    parameter.name = name;
    parameter.line = lineNo;
    bool haveDefault = false;
    for (std::size_t i = 2; i < t.size(); ++i) {
      auto [key, value] = KeyValue(t[i]);
      if (key == "min")
        parameter.min = ParseFloat(value, "min");
      else if (key == "max")
        parameter.max = ParseFloat(value, "max");
      else if (key == "default")
        parameter.defaultValue = ParseFloat(value, "default"), haveDefault = true;
      else if (key == "target") {
        if (value == "master")
          parameter.target = ParameterDef::Target::Master;
        else if (value == "music")
          parameter.target = ParameterDef::Target::Music;
        else if (value == "sfx")
          parameter.target = ParameterDef::Target::Sfx;
        else
          throw BadLine{"unknown target " + Quote(value) + " (master, music or sfx)"};
      } else
        UnknownOption(t[i]);
    }
    // Equal bounds are refused too, since GainAt divides by max - min when there are no points.
    if (!(parameter.min < parameter.max)) throw BadLine{"min must be below max"};
    // Gains divide by the span, which must itself be a finite float.
    if (!std::isfinite(parameter.max - parameter.min)) throw BadLine{"min to max is wider than a float can hold"};
    // Left out, the default is min and not 0, which may lie outside the range.
    if (!haveDefault) parameter.defaultValue = parameter.min;
    if (parameter.defaultValue < parameter.min || parameter.defaultValue > parameter.max)
      throw BadLine{"default is outside min to max"};
  }

  void OpenGroup(Kind k, const std::vector<std::string_view>& t, int lineNo) {
    // Clears what the previous group left, so its default cannot pass to this one. The new default
    // can be checked only in Close, because the states or switches come on later lines.
    defaultRef.reset();
    for (std::size_t i = 2; i < t.size(); ++i) {
      auto [key, value] = KeyValue(t[i]);
      if (key == "default")
        defaultRef = ParseRef(value, "default");
      else
        UnknownOption(t[i]);
    }
    if (k == Kind::StateGroup)
      stateGroup = StateGroupDef{name, lineNo, 0, {}};
    else
      switchGroup = SwitchGroupDef{name, lineNo, 0, {}};
  }

  // Picks the handler by entry kind and word together, so a "play" inside a parameter ends in the
  // last branch as an unknown line.
  void Detail(std::string_view word, const std::vector<std::string_view>& t) {
    if (kind == Kind::Event && word == "play") {
      Action a;
      a.kind = Action::Kind::Play;
      a.play = ParsePlay(t);
      event.actions.push_back(std::move(a));
    } else if (kind == Kind::Event && word == "stop") {
      Action a;
      a.kind = Action::Kind::Stop;
      a.stop = ParseStop(t);
      event.actions.push_back(std::move(a));
    } else if (kind == Kind::Parameter && word == "point") {
      if (t.size() != 3) throw BadLine{"point takes a value and a gain"};
      const float v = ParseFloat(t[1], "value"), g = ParseFloat(t[2], "gain");
      // The range is final here: the header has been read in full before its first point.
      if (v < parameter.min || v > parameter.max) throw BadLine{"point value is outside min to max"};
      if (g < 0.0f || g > 1.0f) throw BadLine{"point gain is outside 0 to 1"};
      // Strictly rising values keep GainAt from dividing by zero; a second point at the same value
      // is refused.
      if (!parameter.curve.empty() && v <= parameter.curve.back().first) throw BadLine{"point values must rise"};
      parameter.curve.emplace_back(v, g);
    } else if (kind == Kind::StateGroup && word == "state") {
      StateDef s;
      s.name = ParseEntryName(t, "state");
      for (std::size_t i = 2; i < t.size(); ++i) {
        auto [key, value] = KeyValue(t[i]);
        if (key == "music")
          s.busGain[static_cast<int>(Bus::Music)] = ParseGain(value, "music gain");
        else if (key == "sfx")
          s.busGain[static_cast<int>(Bus::Sfx)] = ParseGain(value, "sfx gain");
        else
          UnknownOption(t[i]);
      }
      // Compared by id, so "Calm" and "calm" are the same state, as names are hashed in lower
      // case.
      if (stateGroup.Find(s.name.id)) throw BadLine{"repeated state " + s.name.Describe("state")};
      stateGroup.states.push_back(std::move(s));
    } else if (kind == Kind::SwitchGroup && word == "switch") {
      if (t.size() != 2) throw BadLine{"switch takes only its name or id"};
      EntryName s = ParseEntryName(t, "switch");
      if (switchGroup.Has(s.id)) throw BadLine{"repeated switch " + s.Describe("switch")};
      switchGroup.switches.push_back(std::move(s));
    } else {
      throw BadLine{"unknown line " + Quote(word) + " in a " + KindWord(kind)};
    }
  }

  // Finishes the open entry: kept when every line of it parsed.
  void Close() {
    // Clears kind before anything else, so closing twice does not add the entry twice.
    const Kind k = kind;
    kind = Kind::None;
    if (k == Kind::None || k == Kind::Unknown || broken) return;
    try {
      switch (k) {
        case Kind::Event: out.events.push_back(std::move(event)); break;
        case Kind::Parameter: out.parameters.push_back(std::move(parameter)); break;
        case Kind::StateGroup:
          if (stateGroup.states.empty()) throw BadLine{"a state group needs at least one state"};
          // Without a "default=" the first state listed is the default. The check below matters
          // because the default may name a state that was left out of the group.
          stateGroup.defaultState = defaultRef.value_or(stateGroup.states.front().name.id);
          if (!stateGroup.Find(stateGroup.defaultState)) throw BadLine{"the default is not one of its states"};
          out.stateGroups.push_back(std::move(stateGroup));
          break;
        case Kind::SwitchGroup:
          if (switchGroup.switches.empty()) throw BadLine{"a switch group needs at least one switch"};
          switchGroup.defaultSwitch = defaultRef.value_or(switchGroup.switches.front().id);
          if (!switchGroup.Has(switchGroup.defaultSwitch)) throw BadLine{"the default is not one of its switches"};
          out.switchGroups.push_back(std::move(switchGroup));
          break;
        default: break;
      }
    } catch (const BadLine& bad) {
      // Fail names the entry by its kind, which was cleared above, so it is put back for the
      // message.
      kind = k;
      Fail(entryLine, bad.what);
      kind = Kind::None;
    }
  }

  void Fail(int lineNo, const std::string& what) {
    broken = true;
    // With neither id nor name, only the kind word can be shown.
    Report(lineNo, name.id != 0 || !name.name.empty() ? name.Describe(KindWord(kind)) : KindWord(kind), what);
  }

  void Report(int lineNo, const std::string& entry, const std::string& what, bool wholeEntry = true) {
    std::string m = "SoundKit: bank \"" + bankName + "\", line " + std::to_string(lineNo);
    if (!entry.empty()) m += ", " + entry;
    m += ": " + what;
    m += entry.empty() && !wholeEntry ? "; the line is ignored." : "; the entry is left out.";
    out.messages.push_back(std::move(m));
  }

  static std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
  }

  std::string bankName;
  BankContent out;
  bool ended = false;  // the "end" line was read
  bool afterEndReported = false;
  int lastLine = 0;  // the last line that is not blank or a comment
  Kind kind = Kind::None;
  bool broken = false;
  int entryLine = 0;
  EntryName name;
  std::optional<UniqueId> defaultRef;
  // Of these four only the one matching kind is being filled; Close moves it out and Open builds
  // it anew.
  EventDef event;
  ParameterDef parameter;
  StateGroupDef stateGroup;
  SwitchGroupDef switchGroup;
};

}  // namespace

// The bank name serves only for the messages.
BankContent ParseBank(std::string_view text, const std::string& bankName) { return Parser(bankName).Run(text); }

}  // namespace SoundKit::Banks
