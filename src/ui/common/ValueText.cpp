/*
 * Turns floats into display text in two steps: the digits are written with a plain point, then the
 * point is replaced by the device's decimal mark. A value that is not finite, or a failed
 * conversion, reads as a dash.
 */
#include "ui/common/ValueText.h"

#include <charconv>
#include <cmath>
#include <locale>

#include "battle/Common.h"

namespace {

constexpr int kMaxDecimals = 3;

// std::to_chars writes a point whatever the locale, so the mark is swapped last, after any
// trimming that looks for the point.
std::string WithDeviceDecimalMark(std::string text) {
  const char point = std::use_facet<std::numpunct<char>>(Common::DeviceNumberFormat()).decimal_point();
  for (char& c : text) {
    if (c == '.') c = point;
  }
  return text;
}

}  // namespace

std::string ValueText(float value) {
  if (!std::isfinite(value)) return "-";
  char buffer[64];
  // Fixed notation: a stronghold of a million health reads 1000000, not 1e+06.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "-";
  std::string text(buffer, result.ptr);
  // A sum of steps leaves float noise (16.800001): no more than three decimals are shown.
  const size_t point = text.find('.');
  // 16.800001 has six decimals, so it is written again as 16.800 and trimmed to 16.8, while 0.845
  // has three and stays.
  if (point != std::string::npos && text.size() - point - 1 > kMaxDecimals) {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kMaxDecimals);
    if (result.ec != std::errc()) return "-";
    text.assign(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    // Trimming stops at the point, so 10.0001 goes from 10.000 to 10. and then 10, keeping the
    // zero of the whole number.
    if (text.back() == '.') text.pop_back();
  }
  return WithDeviceDecimalMark(std::move(text));
}

std::string MultiplierText(float value) {
  if (!std::isfinite(value)) return "-";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (result.ec != std::errc()) return "-";
  return WithDeviceDecimalMark(std::string(buffer, result.ptr));
}
