#include "platform/json/Json.h"

#include <unordered_set>
#include <vector>

#include "platform/json/TextReader.h"

namespace engine::json {
namespace {

// Builds the value from nlohmann's parser events with the bounds of Parse. Parse reads a text with
// it only when its own reader does not take the text, so that a fault is named in nlohmann's words.
// Members are appended straight to their object (the ordered object's own insert searches it
// linearly, which made wide objects quadratic); an object past a few members gets a hash index
// to find repeated names.
class BoundedBuilder {
 public:
  using Members = Value::object_t::Container;

  Value& root() { return root_; }
  const std::string& error() const { return error_; }

  bool null() { return Add(Value(nullptr)); }
  bool boolean(bool b) { return Add(Value(b)); }
  bool number_integer(Value::number_integer_t n) { return Add(Value(n)); }
  bool number_unsigned(Value::number_unsigned_t n) { return Add(Value(n)); }
  bool number_float(Value::number_float_t n, const Value::string_t&) { return Add(Value(n)); }
  bool string(Value::string_t& s) { return Add(Value(std::move(s))); }
  bool binary(Value::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(size_t) { return Open(Value::object()); }
  bool start_array(size_t) { return Open(Value::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Value::string_t& name) {
    Frame& frame = open_.back();
    Members& members = frame.container->get_ref<Value::object_t&>();
    if (frame.Holds(members, name)) return Fail(detail::GivenTwice(name));
    if (!frame.index.empty()) frame.index.insert(name);
    members.emplace_back(std::move(name), nullptr);
    member_ = &members.back().second;
    if (frame.index.empty() && members.size() == kIndexFrom) frame.BuildIndex(members);
    return true;
  }

  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) { return Fail(e.what()); }

 private:
  static constexpr size_t kIndexFrom = 16;

  struct Frame {
    Value* container;
    std::unordered_set<std::string> index;  // the member names, once the object is wide

    bool Holds(const Members& members, const std::string& name) const {
      if (!index.empty()) return index.contains(name);
      for (const auto& member : members) {
        if (member.first == name) return true;
      }
      return false;
    }
    void BuildIndex(const Members& members) {
      for (const auto& member : members) index.insert(member.first);
    }
  };

  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  bool Count() {
    if (++values_ <= kMaxParseValues) return true;
    return Fail(detail::TooManyValues());
  }

  // Places a value where the text has it; returns where it went.
  Value* Place(Value&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Value& container = *open_.back().container;
    if (container.is_array()) {
      auto& elements = container.get_ref<Value::array_t&>();
      elements.push_back(std::move(value));
      return &elements.back();
    }
    *member_ = std::move(value);
    return member_;
  }

  bool Add(Value&& value) {
    if (!Count()) return false;
    Place(std::move(value));
    return true;
  }

  bool Open(Value&& empty) {
    if (!Count()) return false;
    if (open_.size() >= kMaxParseDepth) {
      return Fail(detail::TooDeep());
    }
    open_.push_back(Frame{Place(std::move(empty)), {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  Value root_;
  std::vector<Frame> open_;
  // Set by key() and used by the next Place in that object; a later append to the members may move
  // the slot.
  Value* member_ = nullptr;
  size_t values_ = 0;
  std::string error_;
};

}  // namespace

Value Parse(std::string_view text) {
  // The lexer takes a NUL byte for the end of the text; valid JSON never holds one.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw JsonError("the JSON text holds a NUL byte at offset " + std::to_string(nul));
  }
  Value value;
  std::string refusal;
  switch (detail::ReadText(text, value, refusal)) {
    case detail::ReadOutcome::kValue: return value;
    case detail::ReadOutcome::kRefused: throw JsonError(refusal);
    case detail::ReadOutcome::kUnsure: break;
  }
  BoundedBuilder builder;
  if (!Value::sax_parse(text.begin(), text.end(), &builder)) throw JsonError(builder.error());
  return std::move(builder.root());
}

std::string Dump(const Value& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

namespace detail {

std::string Path::Text() const {
  std::vector<const Path*> chain;
  // Walks from the leaf upwards. The nameless root without a parent is left out, while a member
  // whose name is empty still has a parent and stays.
  for (const Path* p = this; p && (p->parent || p->isIndex || !p->name.empty()); p = p->parent) chain.push_back(p);
  if (chain.empty()) return "(root)";
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->isIndex) {
      text += '[';
      text += std::to_string((*it)->index);
      text += ']';
    } else {
      if (!text.empty()) text += ".";
      text.append((*it)->name);
    }
  }
  return text;
}

void Mismatch(const Path& path, const char* expected, const Value& found) {
  throw JsonError(path.Text() + ": expected " + expected + ", found " +
                  (found.is_number_float() ? "a fractional number" : found.type_name()));
}

void OutOfRange(const Path& path, const Value& found) {
  throw JsonError(path.Text() + ": the integer " + found.dump() + " is out of range");
}

void Missing(const Path& path) { throw JsonError(path.Text() + ": the member is missing"); }

}  // namespace detail
}  // namespace engine::json
