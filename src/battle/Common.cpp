#include "battle/Common.h"

#include <charconv>
#include <cstdio>

std::string Common::ConvertPrice(double price) {
  if (price < 1000) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, result.ptr);
  }
  const bool thousands = price < 1000000;
  float scaled = static_cast<float>(price) / (thousands ? 1000.0f : 1000000.0f);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(scaled));
  return std::string(buffer) + (thousands ? " k" : " m");
}
