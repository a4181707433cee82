#pragma once

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DeviceServices;
class Random;
}  // namespace engine

// Helpers of the clients and payment screens: order ids, amount text, notifications,
// compression and Base64, random ids and the input-character rules. The order ids and the
// amount text belong to one scene, which owns an instance: they draw on its random numbers,
// its device's local time, and keep its last amount's pieces. The rest are plain functions.
class HelperFuncs {
 public:
  static constexpr const char* DistinctIdTable = "0123456789abcdefghijklmnopqrstuvwxyz";
  // E-mail addresses longer than this are refused before matching (the mail standard's limit).
  static constexpr size_t kMaxEmailLength = 254;

  static const std::regex mailReg;

  // `device` tells the local time; without one the system's is used.
  HelperFuncs(engine::Random& random, const engine::DeviceServices* device) : random_(random), device_(device) {}

  // The last intermediate values of AutoDoubleCash.
  std::string _strCash_;
  std::vector<std::string> _strCashSplit_;

  // Milliseconds from 1970-01-01 00:00 to the device's local wall-clock time now (the local
  // time read as if it were UTC), in decimal.
  std::string GetTimeStamp() const;
  // "<yyyy-M-d>-<GetTimeStamp>-<six random digits>-<id>" with today's local date.
  std::string GenerateOrderId(int id);
  // The deposit dialog's amount: cut to four decimals, rounded up to two, trailing zero
  // decimals dropped ("5", "4.5", "4.99").
  std::string AutoDoubleCash(double value);
  // Logs "ShowNotification = " + text in yellow; nothing is shown on screen.
  static void ShowNotification(std::string_view text);

  // Base64 of the zlib stream of the text's UTF-8 bytes; "" for "" and on failure (logged).
  static std::string ZipCompress(std::string_view text);
  // The inverse; "" for "" and on failure (logged).
  static std::string ZipDecompress(std::string_view text);
  static std::string StringToBase64String(std::string_view text);
  // "" (and an error log) when the text is not Base64.
  static std::string Base64StringToString(std::string_view text);

  // `count` characters drawn uniformly from DistinctIdTable by the secure random source;
  // "" for a count below 1.
  static std::string CreateRandomIds(int count);

  // A digit; "." or "$" only while `text` does not hold that character yet.
  static bool IsCashChar(std::string_view text, char32_t c);
  // A digit; "." only while `text` does not hold "." yet.
  static bool IsCashCharNoMark(std::string_view text, char32_t c);
  // An ASCII letter or a space.
  static bool IsCityChar(char32_t c);
  static bool IsEmailString(std::string_view text);

 private:
  engine::Random& random_;
  const engine::DeviceServices* device_;
};
