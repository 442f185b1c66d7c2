// Settings file path, creation, the kept document, saving and typed readers.
#include "ZOLTengine/Settings/SettingsFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <iostream>
#include <tuple>

#include "Platform/InputFile.h"
#include "Platform/OutputFile.h"
#include "Platform/UserFolder.h"
#include "ZOLTengine/Core/OrderedJson.h"
#include "ZOLTengine/Settings/BuiltInSettings.h"

using nlohmann::ordered_json;

namespace {

// What the settings path names on disk, to tell whether the file changed
// since it was parsed: the link itself and what it leads to.
struct FileStamp {
  bool present = false;   // anything at the path, a dangling link included
  bool resolves = false;  // the path leads to something
  std::uint64_t linkInode = 0, device = 0, inode = 0, size = 0, mode = 0;
  std::int64_t mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;

  auto Tie() const {
    return std::tie(present, resolves, linkInode, device, inode, size, mode, mtimeSec, mtimeNsec, ctimeSec, ctimeNsec);
  }
  bool operator==(const FileStamp& other) const { return Tie() == other.Tie(); }
};

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) return stamp;
  stamp.present = true;
  stamp.linkInode = link.st_ino;
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return stamp;
  stamp.resolves = true;
  stamp.device = target.st_dev;
  stamp.inode = target.st_ino;
  stamp.size = static_cast<std::uint64_t>(target.st_size);
  stamp.mode = target.st_mode;
  stamp.mtimeSec = target.st_mtim.tv_sec;
  stamp.mtimeNsec = target.st_mtim.tv_nsec;
  stamp.ctimeSec = target.st_ctim.tv_sec;
  stamp.ctimeNsec = target.st_ctim.tv_nsec;
  return stamp;
}

struct SettingsState {
  bool folderLookedUp = false;
  std::string path;  // empty: no per-user folder, nothing is saved
  std::shared_ptr<const SettingsDocument> current;
  bool fromFile = false;  // `current` is the file's own content: saving may replace it
  FileStamp stamp;        // the file as it was when `current` was made
  std::shared_ptr<const SettingsDocument> defaults;
  bool defaultsFromFile = false;
  bool toldReadOnly = false;  // the refusal to save over a read-only file was reported
  int parses = 0;
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

std::string RunsOnDefaults() {
  return std::string("the game runs on the values of \"") + SettingsFile::DefaultsPath + "\"";
}

// Reads and parses one settings-shaped file; on failure `problem` says why.
std::optional<ordered_json> ParseSettingsFile(const std::string& path, std::string& problem) {
  Platform::InputFile file = Platform::ReadInputFile(path);
  if (!file.Ok()) {
    problem = file.Problem();
    return std::nullopt;
  }
  ++State().parses;
  OrderedJsonResult parsed = ParseOrderedJson(file.text);
  if (!parsed.document) {
    problem = "does not parse (" + parsed.error + ")";
    return std::nullopt;
  }
  if (!parsed.document->is_object()) {
    problem = "is not a JSON object";
    return std::nullopt;
  }
  return std::move(parsed.document);
}

// The shipped defaults, read once a run; without them, the built-in copy
// of the same values and bindings.
const std::shared_ptr<const SettingsDocument>& Defaults() {
  SettingsState& s = State();
  if (!s.defaults) {
    std::string problem;
    auto document = ParseSettingsFile(SettingsFile::DefaultsPath, problem);
    s.defaultsFromFile = document.has_value();
    if (!document) {
      std::cerr << "Settings: \"" << SettingsFile::DefaultsPath << "\" " << problem
                << "; the game runs on its built-in settings.\n";
    }
    s.defaults = std::make_shared<SettingsDocument>(document ? std::move(*document) : BuiltInSettings());
  }
  return s.defaults;
}

std::string Dump(const ordered_json& doc) { return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace); }

void LookUpFolder(SettingsState& s) {
  s.folderLookedUp = true;
  Platform::UserFolderLookup lookup = Platform::LookUpUserFolder();
  if (lookup.folder) {
    s.path = (*lookup.folder / "Settings.json").string();
    return;
  }
  std::cerr << "Settings: ";
  if (lookup.wanted.empty()) {
    std::cerr << "there is no per-user folder (neither XDG_DOCUMENTS_DIR nor HOME is set)";
  } else {
    std::cerr << "the per-user folder \"" << lookup.wanted.string()
              << "\" cannot be created (Error: " << lookup.error.value() << ", " << lookup.error.message() << ")";
  }
  std::cerr << "; " << RunsOnDefaults() << " and saves no settings.\n";
}

// First run: the file is made from the defaults, and only from defaults
// that were read from their file.
bool CreateFromDefaults(const std::string& path) {
  const auto& defaults = Defaults();
  if (!State().defaultsFromFile) return false;
  const Platform::OutputFile written = Platform::WriteWholeFile(path, Dump(defaults->Document()));
  if (!written.Ok()) {
    std::cerr << "Settings: \"" << path << "\" cannot be created (" << written.reason << "); " << RunsOnDefaults()
              << " and saves no settings.\n";
    return false;
  }
  return true;
}

void Refresh(SettingsState& s) {
  s.fromFile = false;
  s.toldReadOnly = false;
  s.stamp = StampOf(s.path);
  // Only a path with nothing at all is created: an unreadable file or a
  // link whose target is missing holds the player's settings elsewhere.
  if (!s.stamp.present) {
    if (!CreateFromDefaults(s.path)) {
      s.current = Defaults();
      return;
    }
    s.stamp = StampOf(s.path);
  }
  std::string problem;
  auto document = ParseSettingsFile(s.path, problem);
  if (!document) {
    if (s.stamp.present && !s.stamp.resolves) problem = "is a symbolic link to a file that does not exist";
    std::cerr << "Settings: \"" << s.path << "\" " << problem << "; it is left as it is and " << RunsOnDefaults()
              << ".\n";
    s.current = Defaults();
    return;
  }
  s.current = std::make_shared<SettingsDocument>(std::move(*document));
  s.fromFile = true;
}

void ReportBadKey(const std::string& key, const char* what, const std::string& fallback) {
  std::cerr << "Settings.json: key \"" << key << "\" " << what << "; using " << fallback << ".\n";
}
}  // namespace

SettingsDocument::SettingsDocument(ordered_json doc) : document(std::move(doc)) {
  if (!document.is_object()) document = ordered_json::object();
  index.reserve(document.size());
  for (auto it = document.cbegin(); it != document.cend(); ++it) index.emplace(it.key(), &it.value());
}

const ordered_json* SettingsDocument::Find(const std::string& key) const {
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

std::shared_ptr<const SettingsDocument> SettingsFile::Current() {
  SettingsState& s = State();
  if (!s.folderLookedUp) LookUpFolder(s);
  if (s.path.empty()) {
    if (!s.current) s.current = Defaults();
    return s.current;
  }
  if (!s.current || !(StampOf(s.path) == s.stamp)) Refresh(s);
  return s.current;
}

std::string SettingsFile::GetPath() {
  Current();
  return State().path;
}

ordered_json SettingsFile::Load() { return Current()->Document(); }

bool SettingsFile::Save(const ordered_json& document) {
  if (!document.is_object()) {
    std::cerr << "Settings: refusing to save a settings document that is not an object.\n";
    return false;
  }
  Current();  // the file may have changed since the document was loaded
  SettingsState& s = State();
  // Settings that did not come from the file are never saved over it; the
  // message that said why was given when it was read.
  if (s.path.empty() || !s.fromFile) return false;
  // A linked settings file stays linked: the file it points to is replaced.
  const Platform::OutputFile written = Platform::WriteWholeFile(s.path, Dump(document));
  if (written.status == Platform::OutputFile::Status::ReadOnly) {
    // Said once while the file stays as it is: every volume step saves.
    if (!s.toldReadOnly) {
      std::cerr << "Settings: \"" << s.path << "\" " << written.Problem()
                << "; it is left as it is and changes to the settings are not saved.\n";
    }
    s.toldReadOnly = true;
    return false;
  }
  if (!written.Ok()) {
    std::cerr << "Settings: \"" << s.path << "\" " << written.Problem() << "; it is left as it was.\n";
    return false;
  }
  s.current.reset();  // parsed again on the next read
  return true;
}

std::optional<int> SettingsFile::ToInt(const ordered_json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > 2147483647u) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v > 2147483647 || v < -2147483648LL) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (d != d || d >= 2147483648.0 || d <= -2147483649.0) return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

std::optional<float> SettingsFile::ToFloat(const ordered_json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
  if (value.is_number()) {
    const double d = value.get<double>();
    // A value past float's range would read as infinity.
    if (!(d >= -3.4e38 && d <= 3.4e38)) return std::nullopt;
    return static_cast<float>(d);
  }
  return std::nullopt;
}

int SettingsFile::ReadInt(const std::string& key, int fallback) {
  const auto settings = Current();
  const ordered_json* value = settings->Find(key);
  if (!value) {
    ReportBadKey(key, "is missing", std::to_string(fallback));
    return fallback;
  }
  if (auto v = ToInt(*value)) return *v;
  ReportBadKey(key, "is not a number", std::to_string(fallback));
  return fallback;
}

float SettingsFile::ReadFloat(const std::string& key, float fallback) {
  const auto settings = Current();
  const ordered_json* value = settings->Find(key);
  if (!value) {
    ReportBadKey(key, "is missing", std::to_string(fallback));
    return fallback;
  }
  if (auto v = ToFloat(*value)) return *v;
  ReportBadKey(key, "is not a number", std::to_string(fallback));
  return fallback;
}

bool SettingsFile::ReadBool(const std::string& key, bool fallback) {
  const auto settings = Current();
  const ordered_json* value = settings->Find(key);
  if (!value) {
    ReportBadKey(key, "is missing", fallback ? "true" : "false");
    return fallback;
  }
  if (value->is_boolean()) return value->get<bool>();
  ReportBadKey(key, "is not true or false", fallback ? "true" : "false");
  return fallback;
}

std::optional<int> SettingsFile::ReadIntIfPresent(const std::string& key) {
  const auto settings = Current();
  const ordered_json* value = settings->Find(key);
  if (!value) return std::nullopt;
  auto v = ToInt(*value);
  if (!v) std::cerr << "Settings.json: key \"" << key << "\" is not a number; ignored.\n";
  return v;
}

std::optional<bool> SettingsFile::ReadBoolIfPresent(const std::string& key) {
  const auto settings = Current();
  const ordered_json* value = settings->Find(key);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  std::cerr << "Settings.json: key \"" << key << "\" is not true or false; ignored.\n";
  return std::nullopt;
}

bool SettingsFile::WriteIfPresent(const std::string& key, const ordered_json& value) {
  if (!Current()->Find(key)) return false;
  ordered_json doc = Load();
  doc[key] = value;
  return Save(doc);
}

void SettingsFile::ResetPathForTests() { State() = SettingsState{}; }

int SettingsFile::ParseCountForTests() { return State().parses; }
