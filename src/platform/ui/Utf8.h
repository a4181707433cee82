#pragma once

#include <string>
#include <string_view>

// UTF-8 helpers for text that is edited a character (code point) at a time.
namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at byte `pos` and moves `pos` past it. A malformed sequence reads as
// one replacement character per byte, so decoding always makes progress.
char32_t Next(std::string_view text, size_t& pos);
// The number of code points in `text`.
int Length(std::string_view text);
// The byte offset of code point `index` (the size of `text` for an index at or past the end).
size_t Offset(std::string_view text, int index);
void Append(std::string& out, char32_t codePoint);
std::string Encode(char32_t codePoint);

}  // namespace engine::utf8
