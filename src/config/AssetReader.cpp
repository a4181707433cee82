/*
 * Reads the JSON asset files and turns their values into typed ones, with failures that name the
 * file and the place of the bad value. ParseFile yields the document while ParsePosition follows
 * the parser; from then on a Node pairs a value with its JSON pointer, and the Read overloads
 * check and convert it. ObjectReader notes each member it is asked for, so End must come after the
 * last of these requests, since it refuses whatever was not asked for. Problems with the data are
 * thrown as AssetError, so a Read that returns has filled its output.
 */
#include "config/AssetReader.h"

#include "config/PhysicsLayersConfig.h"

#include <cctype>
#include <limits>
#include <optional>

#include "platform/file/RegularFile.h"

namespace assetio {

// The base class is initialised before the members, so the message is put together while the three
// strings are still whole; only then are they moved from.
AssetError::AssetError(std::string file_, std::string where_, std::string problem_)
    : std::runtime_error(file_ + ": " + where_ + ": " + problem_),
      file(std::move(file_)),
      where(std::move(where_)),
      problem(std::move(problem_)) {}

// Leaves the place out when there is none, as for a file that could not be read, where what()
// would show an empty gap.
std::string FormatError(const AssetError& error) {
  if (error.where.empty()) return error.file + ": " + error.problem;
  return error.file + ": " + error.where + ": " + error.problem;
}

// Escapes as JSON Pointer demands: the member "a/b~c" becomes "a~1b~0c", so a slash in a name
// cannot pass for a new level.
std::string JoinPointer(const std::string& pointer, std::string_view member) {
  std::string out = pointer + "/";
  for (char c : member) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string JoinPointer(const std::string& pointer, size_t index) { return pointer + "/" + std::to_string(index); }

// Never returns. The callers rely on that and carry on below a call as if the tested condition
// holds.
void Fail(const std::string& file, const std::string& pointer, std::string problem) {
  throw AssetError(file, pointer.empty() ? "(root)" : pointer, std::move(problem));
}

namespace {

// Follows the parser through the document, so that a failure can name the JSON pointer of
// the value it met, and refuses nesting deeper than any asset has.
class ParsePosition {
 public:
  // Keeps a reference to the file name, so the string has to outlive this object, as ParseFile's
  // parameter does.
  explicit ParsePosition(const std::string& file) : file_(file) {}

  bool Step(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // The parser counts the outermost object or array as depth 0, so exactly kMaxAssetDepth
        // levels are allowed.
        if (depth >= kMaxAssetDepth) {
          Fail(file_, Pointer(), "nested deeper than " + std::to_string(kMaxAssetDepth) + " levels");
        }
        levels_.push_back({event == Event::array_start, 0, {}});
        break;
      // A key can only occur inside an object, so there is a level to write it to. It stays until
      // the next key replaces it, so a missing comma is reported at the member before it.
      case Event::key: levels_.back().key = parsed.get<std::string>(); break;
      case Event::object_end:
      case Event::array_end:
        // The container that ends was itself an element of the one around it, so the level goes
        // first and the parent's index moves after. In [[1,2],3] the inner end takes the outer
        // index from 0 to 1, and a problem at the 3 is reported at "/1".
        levels_.pop_back();
        Advance();
        break;
      case Event::value: Advance(); break;
    }
    // Returning false would make the parser drop the value from the document.
    return true;
  }

  // Where the parser is: the member or element it is reading.
  std::string Pointer() const {
    std::string pointer;
    for (const Level& level : levels_) {
      // In {"waves":[{},{"unitId":}]} the error is met with the levels "waves", 1 and "unitId",
      // which gives "/waves/1/unitId".
      pointer = level.array ? JoinPointer(pointer, level.index) : JoinPointer(pointer, level.key);
    }
    return pointer;
  }

 private:
  struct Level {
    bool array;
    size_t index;     // of the element being read
    std::string key;  // of the member being read
  };
  void Advance() {
    // Objects need no counting, since their next key names the next member, and a value at the
    // root has no level around it.
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
  }

  const std::string& file_;
  std::vector<Level> levels_;
};

// The problem of a parser exception, without its "[json.exception.parse_error.N] " tag.
std::string ParserProblem(const nlohmann::json::exception& e) {
  std::string detail = e.what();
  // Cuts at the first "] " only, so brackets later in the text stay, and a text without a tag is
  // left whole.
  if (auto end = detail.find("] "); end != std::string::npos) detail.erase(0, end + 2);
  return detail;
}

}  // namespace

nlohmann::json ParseFile(const std::filesystem::path& dir, const std::string& file) {
  const auto path = dir / file;
  std::string error;
  const std::optional<std::string> text = engine::file::ReadRegularFile(path, kMaxAssetFileBytes, error);
  // The place stays empty because the problem concerns the whole file; the reader also gives up on
  // a file above kMaxAssetFileBytes.
  if (!text) throw AssetError(file, "", "cannot read " + path.string() + ": " + error);
  // Lives outside the try block so that the handlers can still ask where the parser stopped.
  ParsePosition position(file);
  try {
    // An AssetError thrown by Step passes both handlers below untouched, because it derives from
    // std::runtime_error and not from the library's exception class.
    return nlohmann::json::parse(*text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
      return position.Step(depth, event, parsed);
    });
  } catch (const nlohmann::json::parse_error& e) {
    throw AssetError(file, position.Pointer(), "malformed JSON: " + ParserProblem(e));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double (1e309), for one.
    throw AssetError(file, position.Pointer().empty() ? "(root)" : position.Pointer(), ParserProblem(e));
  }
}

void Node::Fail(std::string problem) const { assetio::Fail(context_->file, pointer_, std::move(problem)); }

std::vector<Node> Node::Elements(size_t limit) const {
  if (!value_->is_array()) Fail("expected an array, found " + Describe(*value_));
  // The limit is tested before any Node is built, so an oversized list costs no memory here.
  if (value_->size() > limit) {
    Fail("holds " + std::to_string(value_->size()) + " entries; at most " + std::to_string(limit) + " are allowed");
  }
  std::vector<Node> out;
  out.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i) out.emplace_back((*value_)[i], *context_, JoinPointer(pointer_, i));
  return out;
}

// Checks neither the type nor the range. Callers must know already that the value is an array with
// more than index entries, as ReadNumbers does by its size test.
Node Node::Element(size_t index) const { return Node((*value_)[index], *context_, JoinPointer(pointer_, index)); }

std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: {
      // A long text is shown by its start.
      constexpr size_t kShown = 60;
      const auto& text = value.get_ref<const std::string&>();
      if (text.size() <= kShown) return "the string " + value.dump();
      // The cut counts bytes and can split a multi-byte character. The default error handler of
      // dump would throw on that, so this one puts a replacement character in its place.
      return "the string " +
             nlohmann::json(text.substr(0, kShown)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
             "…";
    }
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "the integer " + value.dump();
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    default: return "a " + std::string(value.type_name());
  }
}

// Refusing anything but an object here lets the other methods look members up without testing the
// type again.
ObjectReader::ObjectReader(const Node& node, std::string_view typeName) : node_(node), typeName_(typeName) {
  if (!node.json().is_object()) {
    node.Fail("expected an object (" + typeName_ + "), found " + Describe(node.json()));
  }
}

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed, as std::tolower is undefined for the negative values a
  // plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

Node ObjectReader::Member(std::string_view name) {
  auto found = OptionalMember(name);
  if (found) return *found;
  std::string problem = "missing member of " + typeName_;
  // A member that differs only in letter case is most likely the misspelt one.
  for (const auto& [key, value] : node_.json().items()) {
    // Asked for "unitID" in an object that has "unitid", the message ends with (found "unitid").
    if (Lower(key) == Lower(name)) problem += " (found \"" + key + "\")";
  }
  assetio::Fail(node_.context().file, JoinPointer(node_.pointer(), name), problem);
}

std::optional<Node> ObjectReader::OptionalMember(std::string_view name) {
  // Noted before the lookup, so that a member counts as known to End whether or not it is present.
  read_.emplace_back(name);
  auto it = node_.json().find(name);
  if (it == node_.json().end()) return std::nullopt;
  return Node(*it, node_.context(), JoinPointer(node_.pointer(), name));
}

// Catches misspelt optional members, which would otherwise be ignored without a word.
void ObjectReader::End() const {
  for (const auto& [key, value] : node_.json().items()) {
    bool known = false;
    for (const auto& name : read_) known = known || name == key;
    if (!known) {
      assetio::Fail(node_.context().file, JoinPointer(node_.pointer(), key),
                    "undeclared member: " + typeName_ + " has no field \"" + key + "\"");
    }
  }
}

void Read(const Node& node, int& out) {
  const auto& j = node.json();
  // A number written with a fraction or exponent, such as 3.0, is a float to the parser and is
  // refused.
  if (!j.is_number_integer()) node.Fail("expected an integer, found " + Describe(j));
  // Non-negative integers are parsed as unsigned. Reading them as uint64_t keeps values above the
  // int64_t range from turning negative; 3000000000 exceeds the int maximum of 2147483647 and is
  // refused as out of range.
  if (j.is_number_unsigned()) {
    auto value = j.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      node.Fail("integer " + j.dump() + " is out of range");
    }
    out = static_cast<int>(value);
    return;
  }
  auto value = j.get<int64_t>();
  if (value < 0) node.Fail("must not be negative, is " + j.dump());
  if (value > std::numeric_limits<int>::max()) node.Fail("integer " + j.dump() + " is out of range");
  out = static_cast<int>(value);
}

void Read(const Node& node, float& out) {
  const auto& j = node.json();
  if (!j.is_number()) node.Fail("expected a number, found " + Describe(j));
  out = static_cast<float>(j.get<double>());
  // A number such as 1e39 fits a double but not a float and ends up as infinity, which is caught
  // here.
  if (!std::isfinite(out)) node.Fail("number " + j.dump() + " is out of range");
}

void Read(const Node& node, bool& out) {
  if (!node.json().is_boolean()) node.Fail("expected true or false, found " + Describe(node.json()));
  out = node.json().get<bool>();
}

void Read(const Node& node, std::string& out) {
  if (!node.json().is_string()) node.Fail("expected a string, found " + Describe(node.json()));
  const auto& text = node.json().get_ref<const std::string&>();
  // The limit counts bytes, so text outside ASCII reaches it with fewer characters.
  if (text.size() > kMaxTextBytes) {
    node.Fail("a text of " + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxTextBytes) +
              " are allowed");
  }
  out = text;
}

namespace {

void ReadNumbers(const Node& node, float* out, size_t count, const char* shape) {
  const auto& j = node.json();
  // The exact count matters because out has room for that many values and no more.
  if (!j.is_array() || j.size() != count) {
    node.Fail(std::string("expected ") + shape + ", found " + Describe(j) +
              (j.is_array() ? " of " + std::to_string(j.size()) : ""));
  }
  for (size_t i = 0; i < count; ++i) Read(node.Element(i), out[i]);
}

// Names of sprites, sounds and templates: "/"-separated segments of [a-z0-9_-].
void ReadName(const Node& node, std::string& out, bool allowEmpty, const char* what) {
  Read(node, out);
  if (out.empty()) {
    // Only template references may be empty. Where one is required, RequireTemplate in
    // AssetConventions.cpp refuses the empty name later.
    if (allowEmpty) return;
    node.Fail(std::string("a ") + what + " name must not be empty");
  }
  // Doubles as the verdict: if it is still true after the loop, the name is bad. "ui/coin" passes;
  // "/a" and "a//b" break off at an empty segment, "a/" ends on one, and a character outside the
  // set, as in "Coin", sets it again.
  bool segmentEmpty = true;
  for (char c : out) {
    if (c == '/') {
      if (segmentEmpty) break;
      segmentEmpty = true;
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      segmentEmpty = false;
    } else {
      segmentEmpty = true;
      break;
    }
  }
  if (segmentEmpty) {
    node.Fail(std::string("\"") + out + "\" is not a " + what +
              " name (\"/\"-separated segments of a-z, 0-9, \"-\" and \"_\")");
  }
}

}  // namespace

// Positions, offsets and sizes lie near the lane; far out, sums and the draw order overflow.
void RequireNearTheLane(const Node& node, const float* v, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // The limit itself is still allowed, on either side of 0. The element is looked up again so
    // that the failure names the single coordinate, not the whole vector.
    if (std::fabs(v[i]) > kMaxWorldExtent) {
      node.Element(i).Fail("lies beyond " + std::to_string(static_cast<int>(kMaxWorldExtent)) + " world units, is " +
                           node.Element(i).json().dump());
    }
  }
}

void Read(const Node& node, engine::Vec2& out) {
  float v[2];
  ReadNumbers(node, v, 2, "[x, y]");
  RequireNearTheLane(node, v, 2);
  out = {v[0], v[1]};
}

void Read(const Node& node, engine::Vec3& out) {
  float v[3];
  ReadNumbers(node, v, 3, "[x, y, z]");
  RequireNearTheLane(node, v, 3);
  out = {v[0], v[1], v[2]};
}

void Read(const Node& node, engine::Color& out) {
  float v[4];
  ReadNumbers(node, v, 4, "a colour [r, g, b, a]");
  for (size_t i = 0; i < 4; ++i) {
    // Both ends are allowed. Components on a 0 to 255 scale fail here as soon as one exceeds 1.
    if (v[i] < 0 || v[i] > 1) node.Element(i).Fail("colour components lie in 0..1");
  }
  out = {v[0], v[1], v[2], v[3]};
}

int ReadLayer(const Node& node) {
  std::string name;
  Read(node, name);
  // The names come from the context, so the layers must be in place before a value that names one
  // is read; without them each name is unknown.
  const auto* layers = node.context().layers;
  if (layers) {
    for (size_t i = 0; i < layers->size(); ++i) {
      // The position in the list is the layer's number, so reordering the list renumbers the
      // layers.
      if ((*layers)[i] == name) return static_cast<int>(i);
    }
  }
  node.Fail("unknown layer \"" + name + "\" (not in physics.json)");
}

void Read(const Node& node, engine::LayerMask& out) {
  // Starts from an empty mask so that nothing set earlier survives; an empty array therefore gives
  // a mask without layers.
  out = {};
  for (const Node& element : node.Elements()) out = out | engine::LayerMask::Of(ReadLayer(element));
}

void Read(const Node& node, SpriteRef& out) { ReadName(node, out.name, false, "sprite"); }
void Read(const Node& node, SoundRef& out) { ReadName(node, out.name, false, "sound"); }
void Read(const Node& node, TemplateRef& out) { ReadName(node, out.name, true, "template"); }

void RequirePositive(const Node& node, float value) {
  if (!(value > 0)) node.Fail("must be above 0, is " + node.json().dump());
}

void RequireAtLeast(const Node& node, int value, int minimum) {
  if (value < minimum) node.Fail("must be at least " + std::to_string(minimum) + ", is " + std::to_string(value));
}

void RequireAtMost(const Node& node, int value, int maximum) {
  if (value > maximum) node.Fail("must be at most " + std::to_string(maximum) + ", is " + std::to_string(value));
}

void RequireNotEmpty(const Node& node, const std::string& value) {
  if (value.empty()) node.Fail("must not be empty");
}

// Hands back the node so that the caller can attach further checks to the same place in the file.
Node GetText(ObjectReader& o, std::string_view name, std::string& out) {
  Node node = o.Get(name, out);
  RequireNotEmpty(node, out);
  return node;
}

void Read(const Node& node, LayerPair& out) {
  const auto& j = node.json();
  if (!j.is_array() || j.size() != 2) node.Fail("expected a pair of layer names, found " + Describe(j));
  // The returned indexes are dropped. These two calls serve to refuse unknown layers before
  // anything is written to out.
  ReadLayer(node.Element(0));
  ReadLayer(node.Element(1));
  Read(node.Element(0), out.a);
  Read(node.Element(1), out.b);
}

namespace detail {

// Returns the position in names, so the order of that list is part of its meaning to the caller.
int ReadOneOf(const Node& node, const check::OneOf& names) {
  std::string name;
  Read(node, name);
  std::string known;
  for (size_t i = 0; i < names.names.size(); ++i) {
    if (name == names.names[i]) return static_cast<int>(i);
    // Gathered along the way for the message, and complete only when no name has matched.
    known += (i ? ", " : "") + std::string(names.names[i]);
  }
  node.Fail("unknown " + std::string(names.what) + " \"" + name + "\" (known: " + known + ")");
}

void Apply(const Node& node, const std::vector<std::string>& layers, check::LayerList) {
  if (layers.size() > static_cast<size_t>(engine::kMaxLayers)) {
    node.Fail("at most " + std::to_string(engine::kMaxLayers) + " layers");
  }
  for (size_t i = 0; i < layers.size(); ++i) {
    RequireNotEmpty(node.Element(i), layers[i]);
    // ReadLayer stops at the first match, so a second layer of the same name could never be
    // reached. The later of the two is blamed.
    for (size_t k = 0; k < i; ++k) {
      if (layers[k] == layers[i]) node.Element(i).Fail("layer \"" + layers[i] + "\" is named twice");
    }
  }
}

}  // namespace detail

}  // namespace assetio
