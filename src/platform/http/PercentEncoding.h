#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes `text` with every byte for which `kept(text, i)` is false as "%XX" (upper-case hex).
// The one encoder behind query components, mail addresses and absolute URIs; each says only
// which bytes may stand as they are.
template <class Kept>
std::string PercentEncodeWhere(std::string_view text, Kept&& kept) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (kept(text, i)) {
      out += text[i];
    } else {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    }
  }
  return out;
}

// Keeps ASCII letters, digits and the marks in `keptMarks`; encodes every other byte.
std::string PercentEncode(std::string_view text, std::string_view keptMarks);

// RFC 3986's unreserved marks: with PercentEncode, a query component that says nothing else.
inline constexpr std::string_view kUnreservedMarks = "-._~";

}  // namespace engine
