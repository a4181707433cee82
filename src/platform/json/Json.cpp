#include "platform/json/Json.h"

#include <vector>

namespace engine::json {

Value Parse(std::string_view text) {
  try {
    return Value::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(e.what());
  }
}

std::string Dump(const Value& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

namespace detail {

std::string Path::Text() const {
  std::vector<const Path*> chain;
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
  throw JsonError(path.Text() + ": expected " + expected + ", found " + (found.is_number_float() ? "a fractional number" : found.type_name()));
}

void OutOfRange(const Path& path, const Value& found) {
  throw JsonError(path.Text() + ": the integer " + found.dump() + " is out of range");
}

}  // namespace detail
}  // namespace engine::json
