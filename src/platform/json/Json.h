#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// JSON values are nlohmann/json's; Parse reads text with a one-pass reader of its own
// (TextReader.h), and records map onto objects through a typed mapping.
//
// A record takes part in the mapping by naming its fields once, for both directions:
//
//   struct Balance {
//     double money = 0;
//     int chips = 0;
//     template <class V> void Fields(V& v) { v("money", money); v("chips", chips); }
//   };
//
// Reading follows these rules: a member maps onto the field of exactly the same name;
// members the record does not name are ignored; a named field without a member keeps its
// value, unless the record names it as required (v("code", code, json::required)), when the
// read fails; null is accepted for text (read as empty), optional values, arrays, maps and nested
// records (all left empty); integer numbers are accepted for floating-point fields; every
// other mismatch of type, and an integer outside its field's range, fails the whole read.
namespace engine::json {

// Member order is kept as written, so bodies and records come out in declaration order.
using Value = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What one parsed text may hold. Text from outside (server answers, requests to the sandbox)
// is read with these bounds, so that a hostile text fails the parse instead of exhausting the
// stack in the recursive copy, write and mapping of the value, or the memory of the device.
inline constexpr size_t kMaxParseDepth = 64;       // arrays and objects inside one another
inline constexpr size_t kMaxParseValues = 100000;  // values of every kind, members and elements

// Raises JsonError for text that is not exactly one JSON value: bytes after the value (a NUL
// byte included) fail, and so do a text deeper or larger than the bounds above and an object
// that gives one member name twice (which of the two the sender meant is anybody's guess, and
// two readers may guess differently). Parsing takes time linear in the text.
Value Parse(std::string_view text);
// Compact text; invalid UTF-8 in strings is replaced rather than raised.
std::string Dump(const Value& value);

// A map that keeps the order of its members (JSON objects whose order matters to readers).
template <class V>
struct OrderedMap {
  std::vector<std::pair<std::string, V>> entries;

  bool empty() const { return entries.empty(); }
  size_t size() const { return entries.size(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  const V* Find(std::string_view key) const {
    for (const auto& [k, v] : entries) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // Adds a member; false (and nothing changed) when the key is already present.
  bool TryAdd(std::string key, V value) {
    if (Contains(key)) return false;
    entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
};

// Marks a field whose member must be present (the member that says whether an answer is a
// success, for one): without it the read fails, as it would for a mismatch.
struct Required {};
inline constexpr Required required{};

namespace detail {

// Where a value sits in the document, for error messages: "data.list[2].amount".
struct Path {
  const Path* parent = nullptr;
  std::string_view name;
  size_t index = 0;
  bool isIndex = false;
  std::string Text() const;
};

[[noreturn]] void Mismatch(const Path& path, const char* expected, const Value& found);
[[noreturn]] void OutOfRange(const Path& path, const Value& found);
[[noreturn]] void Missing(const Path& path);

struct FieldProbe {
  template <class F>
  void operator()(const char*, F&, Required = {}) {}
};

template <class T>
concept Record = requires(T& t, FieldProbe& probe) {
  t.Fields(probe);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T>
struct IsStringMap<std::map<std::string, T, std::less<>>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class T>
struct IsOrderedMap<OrderedMap<T>> : std::true_type {};

template <class T>
void ReadValue(const Value& v, T& out, const Path& path);

struct FieldReader {
  const Value& object;  // an object, or null for a record without members
  const Path& path;
  template <class F>
  void operator()(const char* name, F& field) {
    if (object.is_null()) return;
    auto it = object.find(name);
    if (it == object.end()) return;
    Path child{&path, name};
    ReadValue(*it, field, child);
  }
  template <class F>
  void operator()(const char* name, F& field, Required) {
    if (object.is_null() || !object.contains(name)) Missing(Path{&path, name});
    (*this)(name, field);
  }
};

template <class T>
void ReadValue(const Value& v, T& out, const Path& path) {
  if constexpr (std::is_same_v<T, Value>) {
    out = v;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) Mismatch(path, "true or false", v);
    out = v.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      auto n = v.get<uint64_t>();
      if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) OutOfRange(path, v);
      out = static_cast<T>(n);
    } else if (v.is_number_integer()) {
      auto n = v.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            n > static_cast<int64_t>(std::numeric_limits<T>::max())) {
          OutOfRange(path, v);
        }
      } else {
        if (n < 0) OutOfRange(path, v);
      }
      out = static_cast<T>(n);
    } else {
      Mismatch(path, "an integer", v);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.is_number()) Mismatch(path, "a number", v);
    out = v.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_null()) {
      out.clear();
    } else {
      if (!v.is_string()) Mismatch(path, "a string", v);
      out = v.get_ref<const std::string&>();
    }
  } else if constexpr (IsOptional<T>::value) {
    if (v.is_null()) {
      out.reset();
    } else {
      typename T::value_type inner{};
      ReadValue(v, inner, path);
      out = std::move(inner);
    }
  } else if constexpr (IsVector<T>::value) {
    out.clear();
    if (v.is_null()) return;
    if (!v.is_array()) Mismatch(path, "an array", v);
    out.reserve(v.size());
    size_t i = 0;
    for (const Value& item : v) {
      Path child{&path, {}, i++, true};
      typename T::value_type element{};
      ReadValue(item, element, child);
      out.push_back(std::move(element));
    }
  } else if constexpr (IsStringMap<T>::value || IsOrderedMap<T>::value) {
    out = T{};
    if (v.is_null()) return;
    if (!v.is_object()) Mismatch(path, "an object", v);
    for (auto it = v.begin(); it != v.end(); ++it) {
      Path child{&path, it.key()};
      typename std::remove_cvref_t<decltype(out.begin()->second)> element{};
      ReadValue(it.value(), element, child);
      if constexpr (IsOrderedMap<T>::value) {
        out.entries.emplace_back(it.key(), std::move(element));
      } else {
        out.insert_or_assign(it.key(), std::move(element));
      }
    }
  } else if constexpr (Record<T>) {
    out = T{};
    if (!v.is_null() && !v.is_object()) Mismatch(path, "an object", v);
    // Null is a record without members: it fails only for required ones.
    FieldReader reader{v, path};
    out.Fields(reader);
  } else {
    static_assert(sizeof(T) == 0, "this field type has no JSON mapping");
  }
}

template <class T>
Value WriteValue(const T& in);

struct FieldWriter {
  Value& object;
  template <class F>
  void operator()(const char* name, F& field, Required = {}) {
    object[name] = WriteValue(field);
  }
};

template <class T>
Value WriteValue(const T& in) {
  if constexpr (std::is_same_v<T, Value>) {
    return in;
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Value(in);
  } else if constexpr (IsOptional<T>::value) {
    return in ? WriteValue(*in) : Value(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Value array = Value::array();
    for (const auto& item : in) array.push_back(WriteValue(item));
    return array;
  } else if constexpr (IsStringMap<T>::value || IsOrderedMap<T>::value) {
    Value object = Value::object();
    for (const auto& [key, item] : in) object[key] = WriteValue(item);
    return object;
  } else if constexpr (Record<T>) {
    Value object = Value::object();
    FieldWriter writer{object};
    // Fields names each member by reference for both directions; writing only reads them.
    const_cast<T&>(in).Fields(writer);
    return object;
  } else {
    static_assert(sizeof(T) == 0, "this field type has no JSON mapping");
  }
}

}  // namespace detail

// Maps a parsed JSON value onto a record; raises JsonError naming the path of the first
// mismatch. The document's root must be an object.
template <class T>
void ReadInto(const Value& value, T& out) {
  detail::Path root;
  detail::ReadValue(value, out, root);
}

template <class T>
Value ToValue(const T& record) {
  return detail::WriteValue(record);
}

}  // namespace engine::json
