#pragma once

#include <string>

// Shared text helpers of the battle and shell screens.
class Common {
 public:
  // The short coin text of counters and price tags: 999, 1.50 k, 2.50 m.
  static std::string ConvertPrice(double price);
};
