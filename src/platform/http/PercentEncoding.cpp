/*
 * Supplies the encoder with a byte test that compares ASCII ranges directly, so the process locale
 * cannot change what is kept.
 */
#include "platform/http/PercentEncoding.h"

namespace engine {

std::string PercentEncode(std::string_view text, std::string_view keptMarks) {
  return PercentEncodeWhere(text, [keptMarks](std::string_view s, size_t i) {
    const char c = s[i];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           keptMarks.find(c) != std::string_view::npos;
  });
}

}  // namespace engine
