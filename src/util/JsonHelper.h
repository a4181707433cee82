#pragma once

#include <string>
#include <string_view>

#include "platform/json/Json.h"

// The JSON front of the clients: records to compact JSON and back, with the mapping rules of
// the server answers (see platform/json/Json.h). Reading raises engine::json::JsonError.
class JsonHelper {
 public:
  template <class T>
  static std::string ToJson(const T& o) {
    return engine::json::Dump(engine::json::ToValue(o));
  }
  static std::string ToJson(const engine::json::Value& value) { return engine::json::Dump(value); }

  template <class T>
  static T ToObject(std::string_view text) {
    T out{};
    engine::json::ReadInto(engine::json::Parse(text), out);
    return out;
  }
};
