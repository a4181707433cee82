#include "net/ApiPath.h"

#include <algorithm>

namespace NetWork::api_path {

bool IsSegment(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::optional<std::string> Refusal(std::string_view api) {
  std::string_view rest = api;
  while (true) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    const bool lastAndEmpty = slash == std::string_view::npos && segment.empty() && rest.size() != api.size();
    if (!IsSegment(segment) && !lastAndEmpty) {
      return "the api \"" + std::string(api.substr(0, 200)) +
             "\" is not made of segments of a-z, 0-9 and _ joined by /";
    }
    if (slash == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(slash + 1);
  }
}

}  // namespace NetWork::api_path
