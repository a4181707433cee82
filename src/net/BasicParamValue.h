#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace NetWork {

// A call parameter's value as both servers' records take it: none (null: never sent or
// signed), text, or one of the server's own `Kinds` of value, each kept as its exact type.
// Any other type is no parameter value and does not compile.
template <class... Kinds>
class BasicParamValue {
 public:
  using Variant = std::variant<std::monostate, std::string, Kinds...>;

  BasicParamValue() = default;
  BasicParamValue(std::nullptr_t) {}
  BasicParamValue(std::nullopt_t) {}
  BasicParamValue(std::string_view text) : value_(std::string(text)) {}
  BasicParamValue(std::string text) : value_(std::move(text)) {}
  BasicParamValue(const char* text) {
    if (text) value_ = std::string(text);
  }
  BasicParamValue(std::optional<std::string> text) {
    if (text) value_ = std::move(*text);
  }
  template <class T>
    requires(std::is_same_v<T, Kinds> || ...)
  BasicParamValue(T value) : value_(value) {}
  template <class T>
  BasicParamValue(T) = delete;

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const Variant& value() const { return value_; }

 protected:
  Variant value_;
};

}  // namespace NetWork
