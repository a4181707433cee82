#pragma once

#include <locale>
#include <string>

// Shared text helpers of the battle and shell screens.
class Common {
 public:
  // The short coin text of counters and price tags: 999, 1.50 k, 2.50 m, with the decimal
  // mark of the device's number format.
  static std::string ConvertPrice(double price);
  static std::string ConvertPrice(double price, const std::locale& numberFormat);

  // The device's number format, or the plain "C" one where the device's is unknown.
  static const std::locale& DeviceNumberFormat();
};
