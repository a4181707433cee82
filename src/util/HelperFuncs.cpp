#include "util/HelperFuncs.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/crypto/Crypto.h"
#include "platform/engine/Random.h"
#include "platform/zip/Zlib.h"
#include "util/DebugLog.h"
#include "util/GameDevice.h"

// The domain classes hold lower-case letters only, which is why IsEmailString lowers its text
// first. The optional last group admits a second ending, as in "shop.co.uk".
const std::regex HelperFuncs::mailReg(R"(^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$)");

std::string HelperFuncs::GetTimeStamp() const {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  // The stamp is shifted, not plain UTC: an offset of 7200 s adds 7,200,000 ms. Widening before
  // the multiplication keeps the product in 64 bits where long has 32.
  return std::to_string(utcMs + static_cast<int64_t>(GameDevice::UtcOffsetSeconds(device_)) * 1000);
}

std::string HelperFuncs::GenerateOrderId(int id) {
  std::string stamp = GetTimeStamp();
  // The stamp already contains the zone offset, so gmtime_r splits it; localtime_r would apply the
  // offset twice.
  std::time_t localSeconds = static_cast<std::time_t>(std::stoll(stamp) / 1000);
  std::tm date{};
  gmtime_r(&localSeconds, &date);
  int random = random_.Range(100000, 999999);
  return std::to_string(date.tm_year + 1900) + "-" + std::to_string(date.tm_mon + 1) + "-" +
         std::to_string(date.tm_mday) + "-" + stamp + "-" + std::to_string(random) + "-" + std::to_string(id);
}

std::string HelperFuncs::AutoDoubleCash(double value) {
  // 4.981 becomes 498.1 hundredths and rounds up to 4.99, while 4.98001 loses its fifth decimal in
  // the floor and stays 4.98.
  const double x = std::ceil(std::floor(value * 10000) / 100) / 100;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
  // A value too long for the buffer makes to_chars report an error and ends as "0.00", hence "0".
  std::string s = ec == std::errc() ? std::string(buffer, end) : std::string("0.00");
  _strCash_ = s;
  _strCashSplit_.clear();
  size_t dot = s.find('.');
  // "inf" and "nan" have no dot, so _strCashSplit_ then holds one piece instead of two.
  if (dot == std::string::npos) {
    _strCashSplit_.push_back(s);
    return s;  // not a finite number
  }
  _strCashSplit_.push_back(s.substr(0, dot));
  _strCashSplit_.push_back(s.substr(dot + 1));
  const std::string& whole = _strCashSplit_[0];
  const std::string& decimals = _strCashSplit_[1];
  // Only the returned text is trimmed: for 4.5 the members keep "4.50" and the pieces "4" and
  // "50".
  if (decimals.size() == 2 && decimals[0] == '0' && decimals[1] == '0') return whole;
  if (decimals.size() == 2 && decimals[1] == '0') return whole + "." + decimals[0];
  return s;
}

void HelperFuncs::ShowNotification(std::string_view text) {
  DebugLog::Yellow("ShowNotification = " + std::string(text));
}

std::string HelperFuncs::ZipCompress(std::string_view text) {
  if (text.empty()) return {};
  try {
    std::vector<uint8_t> compressed = engine::zip::Deflate(engine::crypto::AsBytes(text));
    DebugLog::Log("ZipCompress compressedData.Length = " + std::to_string(compressed.size()));
    return engine::crypto::Base64Encode(compressed);
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("ZipCompress fail ") + e.what());
    return {};
  }
}

std::string HelperFuncs::ZipDecompress(std::string_view text) {
  if (text.empty()) return {};
  try {
    std::vector<uint8_t> compressed = engine::crypto::Base64Decode(text);
    return engine::crypto::AsText(engine::zip::Inflate(compressed));
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("ZipDecompress fail ") + e.what());
    return {};
  }
}

std::string HelperFuncs::StringToBase64String(std::string_view text) { return engine::crypto::Base64Encode(text); }

std::string HelperFuncs::Base64StringToString(std::string_view text) {
  try {
    return engine::crypto::AsText(engine::crypto::Base64Decode(text));
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("Base64StringToString fail ") + e.what());
    return {};
  }
}

std::string HelperFuncs::CreateRandomIds(int count) {
  if (count < 1) return {};
  const std::string_view table(DistinctIdTable);
  std::string out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    out.push_back(table[engine::crypto::RandomBelow(static_cast<uint32_t>(table.size()))]);
  }
  return out;
}

bool HelperFuncs::IsCashChar(std::string_view text, char32_t c) {
  if (c >= U'0' && c <= U'9') return true;
  // Only these two ASCII characters reach the cast, so narrowing to char loses nothing.
  if (c == U'.' || c == U'$') return text.find(static_cast<char>(c)) == std::string_view::npos;
  return false;
}

bool HelperFuncs::IsCashCharNoMark(std::string_view text, char32_t c) {
  if (c >= U'0' && c <= U'9') return true;
  if (c == U'.') return text.find('.') == std::string_view::npos;
  return false;
}

bool HelperFuncs::IsCityChar(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U' '; }

bool HelperFuncs::IsEmailString(std::string_view text) {
  // Long inputs are refused before matching: the matcher recurses per character.
  if (text.size() > kMaxEmailLength) return false;
  std::string lower(text);
  // Lowers ASCII by hand, independent of the locale; other bytes stay as they are and fail the
  // pattern.
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return std::regex_match(lower, mailReg);
}
