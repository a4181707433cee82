#include "battle/Common.h"

#include <charconv>
#include <iomanip>
#include <sstream>

namespace {

// Only the decimal mark is taken from a number format: counters never group digits.
class DecimalMarkOnly final : public std::numpunct<char> {
 public:
  explicit DecimalMarkOnly(char point) : point_(point) {}

 protected:
  char do_decimal_point() const override { return point_; }
  std::string do_grouping() const override { return ""; }

 private:
  char point_;
};

}  // namespace

const std::locale& Common::DeviceNumberFormat() {
  static const std::locale format = [] {
    try {
      return std::locale("");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return format;
}

std::string Common::ConvertPrice(double price) { return ConvertPrice(price, DeviceNumberFormat()); }

std::string Common::ConvertPrice(double price, const std::locale& numberFormat) {
  const char point = std::use_facet<std::numpunct<char>>(numberFormat).decimal_point();
  if (price < 1000) {
    // The shortest text that reads back as the same number; whole numbers have no point.
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, price).ptr;
    std::string text(buffer, end);
    for (char& c : text) {
      if (c == '.') c = point;
    }
    return text;
  }
  const bool thousands = price < 1000000;
  // Divided in single precision, as the counters always have been.
  float scaled = static_cast<float>(price) / (thousands ? 1000.0f : 1000000.0f);
  std::ostringstream out;
  out.imbue(std::locale(std::locale::classic(), new DecimalMarkOnly(point)));
  out << std::fixed << std::setprecision(2) << scaled << (thousands ? " k" : " m");
  return out.str();
}
