// A SAX builder for ordered documents with an index per large object.
#include "ZOLTengine/Core/OrderedJson.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ZOLTengine/Core/JsonLimits.h"

using nlohmann::ordered_json;

namespace {

// Objects up to this size find a repeated key by a plain search; larger
// ones build a hash index once.
constexpr std::size_t LinearSearchLimit = 16;

// Builds the document from parser events with an explicit stack: start events push a frame, end
// events pop it, and Put hands each finished value to the top frame, or to root once none is open.
class OrderedBuilder {
 public:
  using number_integer_t = ordered_json::number_integer_t;
  using number_unsigned_t = ordered_json::number_unsigned_t;
  using number_float_t = ordered_json::number_float_t;
  using string_t = ordered_json::string_t;
  using binary_t = ordered_json::binary_t;

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(number_integer_t v) { return Put(v); }
  bool number_unsigned(number_unsigned_t v) { return Put(v); }
  bool number_float(number_float_t v, const string_t&) { return Put(v); }
  bool string(string_t& v) { return Put(std::move(v)); }
  bool binary(binary_t& v) { return Put(ordered_json::binary(std::move(v))); }

  bool start_object(std::size_t) { return Open(ordered_json::object()); }
  bool start_array(std::size_t) { return Open(ordered_json::array()); }
  // The key waits in the innermost frame until its value arrives; a nested object has its own
  // frame, so its keys can't overwrite it.
  bool key(string_t& k) {
    stack.back().key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error = ex.what();
    return false;
  }

  ordered_json root;
  std::string error;

 private:
  struct Frame {
    ordered_json value;
    string_t key;
    std::unordered_map<string_t, std::size_t> index;
  };

  bool Open(ordered_json container) {
    // With 64 containers open, the 65th is refused. The message is set here because the parser
    // doesn't call parse_error when a handler returns false.
    if (static_cast<int>(stack.size()) >= MaxJsonNesting) {
      error = JsonTooDeep().what();
      return false;
    }
    stack.push_back(Frame{std::move(container), {}, {}});
    return true;
  }

  bool Close() {
    // The finished value must leave the frame before the pop, so that Put sees the parent, whose
    // pending key still names this container.
    ordered_json done = std::move(stack.back().value);
    stack.pop_back();
    return Put(std::move(done));
  }

  bool Put(ordered_json value) {
    if (stack.empty()) {
      root = std::move(value);
      return true;
    }
    Frame& frame = stack.back();
    if (frame.value.is_array()) {
      frame.value.get_ref<ordered_json::array_t&>().push_back(std::move(value));
      return true;
    }
    auto& members = frame.value.get_ref<ordered_json::object_t&>();
    // Overwriting in place keeps the first position: {"a":1,"b":2,"a":3} ends as a=3, b=2.
    if (auto* existing = FindMember(frame)) {
      *existing = std::move(value);
      return true;
    }
    // The 17th distinct key triggers the index: the 16 members present are entered first, then the
    // new one at position 16. Later members must be entered too, or their repeats would be missed.
    if (!frame.index.empty() || members.size() == LinearSearchLimit) {
      if (frame.index.empty()) {
        for (std::size_t i = 0; i < members.size(); ++i) frame.index.emplace(members.begin()[i].first, i);
      }
      // Copies the key, so this has to precede the move below.
      frame.index.emplace(frame.key, members.size());
    }
    members.emplace_back(std::move(frame.key), std::move(value));
    return true;
  }

  // The index stores positions, not pointers, because appending can relocate the members; the
  // returned pointer is good only until the next append.
  ordered_json* FindMember(Frame& frame) {
    auto& members = frame.value.get_ref<ordered_json::object_t&>();
    if (!frame.index.empty()) {
      auto it = frame.index.find(frame.key);
      return it == frame.index.end() ? nullptr : &members.begin()[it->second].second;
    }
    auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == frame.key; });
    return it == members.end() ? nullptr : &it->second;
  }

  std::vector<Frame> stack;
};

// "[json.exception.parse_error.101] parse error at line 2, column 5: syntax
// error ...; last read: '...'" becomes "line 2, column 5: syntax error ...".
// The last-read part can be as long as the file, so it is left out.
std::string ShortParseError(std::string what) {
  if (auto at = what.find(" at line "); at != std::string::npos) what.erase(0, at + 4);
  if (auto last = what.find("; last read"); last != std::string::npos) what.erase(last);
  return what;
}

}  // namespace

OrderedJsonResult ParseOrderedJson(std::string_view text) {
  OrderedBuilder builder;
  OrderedJsonResult result;
  const bool ok = ordered_json::sax_parse(text.begin(), text.end(), &builder);
  if (ok) {
    // Root may already be filled when text after the value fails the parse, so only the parse
    // result decides whether it is handed out.
    result.document = std::move(builder.root);
  } else {
    result.error = ShortParseError(builder.error.empty() ? "does not parse" : builder.error);
  }
  return result;
}
