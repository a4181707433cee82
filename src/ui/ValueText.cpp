/*
 * Turns numbers into screen text with the device's decimal mark, and into a dash when they are
 * infinite, not a number or fail to format.
 */
#include "ui/ValueText.h"

#include <charconv>
#include <cmath>
#include <locale>

#include "battle/Common.h"

namespace {

// std::to_chars writes a point whatever the locale, so 12.5 becomes 12,5 where the mark is a
// comma.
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
  return WithDeviceDecimalMark(std::string(buffer, result.ptr));
}

std::string MultiplierText(float value) {
  if (!std::isfinite(value)) return "-";
  char buffer[64];
  // Two decimals even for round values: 1.5 reads 1.50.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (result.ec != std::errc()) return "-";
  return WithDeviceDecimalMark(std::string(buffer, result.ptr));
}
