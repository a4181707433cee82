#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/AssetRefs.h"
#include "config/Enums.h"
#include "config/FieldChecks.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"

struct LayerPair;

// A strict reader of JSON asset files that knows where it is: every failure names the file,
// the JSON pointer of the offending value and the problem. Used by the asset and settings
// loaders; failures are thrown as AssetError and turned into one message by the loaders.
// Records are read through the fields they name (config/FieldChecks.h).
namespace assetio {

struct AssetError : std::runtime_error {
  AssetError(std::string file, std::string where, std::string problem);
  std::string file;
  std::string where;  // a JSON pointer ("" for the whole document) or a text position
  std::string problem;
};

// "<file>: <where>: <problem>", the root shown as "/".
std::string FormatError(const AssetError& error);

// Appends one member name or element index to a JSON pointer, escaping "~" and "/".
std::string JoinPointer(const std::string& pointer, std::string_view member);
std::string JoinPointer(const std::string& pointer, size_t index);

[[noreturn]] void Fail(const std::string& file, const std::string& pointer, std::string problem);

// What an asset can hold at most, so that a damaged or hostile file fails at load instead of
// exhausting memory or time later: the size of a file, the nesting of its values, the entries
// of one list, the bytes of one text and the size of a count (units in a group, particles,
// pooled effects).
inline constexpr std::uintmax_t kMaxAssetFileBytes = 1 << 20;
inline constexpr int kMaxAssetDepth = 64;
inline constexpr size_t kMaxListEntries = 256;
inline constexpr size_t kMaxTextBytes = 1024;
inline constexpr int kMaxCount = 256;
// How far from the origin, in world units, a position, offset or size of an asset may reach.
inline constexpr float kMaxWorldExtent = 10000;

// Reads `file` (its name relative to `dir`) as JSON; a missing or malformed file fails.
nlohmann::json ParseFile(const std::filesystem::path& dir, const std::string& file);

// What the readers need besides the value: the file and the layer names masks resolve to.
struct ReadContext {
  std::string file;
  const std::vector<std::string>* layers = nullptr;
};

class Node {
 public:
  Node(const nlohmann::json& value, const ReadContext& context, std::string pointer)
      : value_(&value), context_(&context), pointer_(std::move(pointer)) {}

  const nlohmann::json& json() const { return *value_; }
  const ReadContext& context() const { return *context_; }
  const std::string& pointer() const { return pointer_; }
  [[noreturn]] void Fail(std::string problem) const;

  // Fails unless the value is an array of at most `limit` elements; its elements.
  std::vector<Node> Elements(size_t limit = kMaxListEntries) const;
  Node Element(size_t index) const;

 private:
  const nlohmann::json* value_;
  const ReadContext* context_;
  std::string pointer_;
};

// A short description of a JSON value for messages: its type and, for scalars, the value.
std::string Describe(const nlohmann::json& value);

// Reads the members of one JSON object; every member must be read or End() fails on it.
class ObjectReader {
 public:
  ObjectReader(const Node& node, std::string_view typeName);

  // A required member.
  Node Member(std::string_view name);
  std::optional<Node> OptionalMember(std::string_view name);

  template <class T>
  Node Get(std::string_view name, T& out);
  template <class T>
  void GetOptional(std::string_view name, T& out, T fallback);

  // Fails on the first member that no Get asked for (a misspelt or unknown field).
  void End() const;

  const Node& node() const { return node_; }

 private:
  Node node_;
  std::string typeName_;
  std::vector<std::string> read_;
};

void Read(const Node& node, int& out);    // an integer, never negative
void Read(const Node& node, float& out);  // any finite number
void Read(const Node& node, bool& out);
void Read(const Node& node, std::string& out);
void Read(const Node& node, engine::Vec2& out);       // [x, y], each within kMaxWorldExtent
void Read(const Node& node, engine::Vec3& out);       // [x, y, z], each within kMaxWorldExtent
void Read(const Node& node, engine::Color& out);      // [r, g, b, a], each 0..1
void Read(const Node& node, engine::LayerMask& out);  // list of layer names
void Read(const Node& node, SpriteRef& out);
void Read(const Node& node, SoundRef& out);
void Read(const Node& node, TemplateRef& out);  // a name or "" for none

void Read(const Node& node, LayerPair& out);  // [a, b], two layer names

// A layer name, resolved to its index.
int ReadLayer(const Node& node);

// A record of the configuration assets: it names its fields in file order (Fields) and the
// type its messages call it (kRecordName).
template <class T>
concept ConfigRecord = requires {
  T::kRecordName;
};

template <ConfigRecord T>
void Read(const Node& node, T& out);

// The visitor a record's Fields is walked with: each named member is read into its field and
// then checked as the record says.
class FieldReader {
 public:
  explicit FieldReader(ObjectReader& object) : object_(object) {}

  template <class F, class... Checks>
  void operator()(std::string_view name, F& field, const Checks&... checks);

 private:
  ObjectReader& object_;
};

template <class E>
  requires std::is_enum_v<E>
void Read(const Node& node, E& out) {
  if (!node.json().is_string()) {
    node.Fail("expected a " + std::string(EnumInfo<E>::typeName) + " name, found " + Describe(node.json()));
  }
  const auto& name = node.json().get_ref<const std::string&>();
  auto value = EnumFromName<E>(name);
  if (!value) {
    std::string known;
    for (const auto& entry : EnumInfo<E>::entries) {
      known += known.empty() ? "" : ", ";
      known += entry.name;
    }
    node.Fail("unknown " + std::string(EnumInfo<E>::typeName) + " value \"" + name + "\" (known: " + known + ")");
  }
  out = *value;
}

template <class T>
void Read(const Node& node, std::vector<T>& out) {
  out.clear();
  for (const Node& element : node.Elements()) {
    T value{};
    Read(element, value);
    out.push_back(std::move(value));
  }
}

template <class T>
Node ObjectReader::Get(std::string_view name, T& out) {
  Node member = Member(name);
  Read(member, out);
  return member;
}

template <class T>
void ObjectReader::GetOptional(std::string_view name, T& out, T fallback) {
  if (auto member = OptionalMember(name)) Read(*member, out);
  else out = std::move(fallback);
}

template <ConfigRecord T>
void Read(const Node& node, T& out) {
  ObjectReader object(node, T::kRecordName);
  FieldReader reader(object);
  out.Fields(reader);
  object.End();
}

// Value checks that fail at the value's node.
void RequirePositive(const Node& node, float value);  // > 0
void RequireAtLeast(const Node& node, int value, int minimum);
void RequireAtMost(const Node& node, int value, int maximum);
void RequireNotEmpty(const Node& node, const std::string& value);

// A required string member that must not be empty.
Node GetText(ObjectReader& o, std::string_view name, std::string& out);

namespace detail {

template <class C>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<check::Optional<T>> : std::true_type {};

// A field whose member is absent takes the fallback of its Optional check.
template <class F, class C>
void Fallback(F& field, const C& c) {
  if constexpr (IsOptional<C>::value) field = c.fallback;
}

int ReadOneOf(const Node& node, const check::OneOf& names);

template <class T>
void ReadWithLayers(const Node& node, std::vector<T>& out, const check::LayerPairsOf& pairs) {
  ReadContext context = node.context();
  context.layers = pairs.layers;
  const Node withLayers(node.json(), context, node.pointer());
  // Every pair of distinct layers, and each layer with itself, may be listed once.
  constexpr size_t kLayerPairs = static_cast<size_t>(engine::kMaxLayers) * (engine::kMaxLayers + 1) / 2;
  out.clear();
  for (const Node& pair : withLayers.Elements(kLayerPairs)) Read(pair, out.emplace_back());
}

// Reads the value as the first check that says how it is written, or as its type is.
template <class F>
void ReadAs(const Node& node, F& field) {
  Read(node, field);
}
template <class F, class C, class... Rest>
void ReadAs(const Node& node, F& field, const C& c, const Rest&... rest) {
  if constexpr (std::is_same_v<C, check::LayerName>) field = ReadLayer(node);
  else if constexpr (std::is_same_v<C, check::OneOf>) field = ReadOneOf(node, c);
  else if constexpr (std::is_same_v<C, check::LayerPairsOf>) ReadWithLayers(node, field, c);
  else ReadAs(node, field, rest...);
}

inline void Apply(const Node& node, const float& value, check::Positive) { RequirePositive(node, value); }
inline void Apply(const Node& node, const std::vector<float>& values, check::Positive) {
  for (size_t i = 0; i < values.size(); ++i) RequirePositive(node.Element(i), values[i]);
}
inline void Apply(const Node& node, const std::string& value, check::NotEmpty) { RequireNotEmpty(node, value); }
template <class T>
void Apply(const Node& node, const std::vector<T>& values, check::NotEmpty) {
  if (values.empty()) node.Fail("must hold at least one entry");
}
inline void Apply(const Node& node, const int& value, check::AtLeast c) { RequireAtLeast(node, value, c.minimum); }
inline void Apply(const Node& node, const int& value, check::Count c) {
  RequireAtLeast(node, value, c.minimum);
  RequireAtMost(node, value, kMaxCount);
}
inline void Apply(const Node& node, const engine::Vec2& value, check::PositiveSize c) {
  if (!(value.x > 0 && value.y > 0)) node.Fail(c.problem);
}
template <class T, class F>
void Apply(const Node& node, const T& value, const check::Rule<F>& rule) {
  if (std::optional<std::string> problem = rule.problem(value)) node.Fail(std::move(*problem));
}
void Apply(const Node& node, const std::vector<std::string>& layers, check::LayerList);
// Checks that only say how the value is written or what stands for it when absent.
template <class T, class D>
void Apply(const Node&, const T&, const check::Optional<D>&) {}
inline void Apply(const Node&, const int&, check::LayerName) {}
inline void Apply(const Node&, const int&, const check::OneOf&) {}
template <class T>
void Apply(const Node&, const std::vector<T>&, const check::LayerPairsOf&) {}

}  // namespace detail

template <class F, class... Checks>
void FieldReader::operator()(std::string_view name, F& field, const Checks&... checks) {
  std::optional<Node> member;
  if constexpr ((detail::IsOptional<Checks>::value || ...)) {
    member = object_.OptionalMember(name);
    if (!member) {
      (detail::Fallback(field, checks), ...);
      return;
    }
  } else {
    member = object_.Member(name);
  }
  detail::ReadAs(*member, field, checks...);
  (detail::Apply(*member, field, checks), ...);
}

}  // namespace assetio
