#include "util/LogRedaction.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "util/CreditCard.h"

namespace LogRedaction {
namespace {

constexpr const char* kMask = "***";

std::vector<std::string>& Secrets() {
  static std::vector<std::string> secrets;
  return secrets;
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Member names whose values are card data.
bool IsSensitiveKey(std::string_view key) {
  std::string k;
  for (char c : key) {
    if (c != '_' && c != '-') k.push_back(Lower(c));
  }
  static const char* kKeys[] = {"cardnumber", "cardno", "cardnum", "pan",     "cvc",     "cvv",         "cvc2",
                                "cvv2",       "cvn",    "csc",     "cardcvc", "cardcvv", "securitycode"};
  return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* s) { return k == s; });
}

void MaskSecrets(std::string& text) {
  for (const std::string& secret : Secrets()) {
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
      text.replace(at, secret.size(), kMask);
    }
  }
}

// Where an unquoted value (a number, a form value) that starts at `i` ends: at the first
// character that closes or separates values in JSON, forms, queries or prose, so that masking
// never takes the text around the value with it. A card number written in groups keeps the
// single spaces between its digits.
size_t UnquotedValueEnd(const std::string& text, size_t i) {
  constexpr std::string_view kDelimiters = "&,;}]){[(\"'<> \t\r\n";
  auto digit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
  size_t stop = i;
  while (stop < text.size()) {
    if (text[stop] == ' ' && stop > i && digit(stop - 1) && digit(stop + 1)) {
      ++stop;
    } else if (kDelimiters.find(text[stop]) != std::string_view::npos) {
      break;
    } else {
      ++stop;
    }
  }
  return stop;
}

// key":"value", key": 123, key=value
void MaskKeyedValues(std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!IsIdentChar(text[i]) || (i > 0 && IsIdentChar(text[i - 1]))) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    while (end < text.size() && (IsIdentChar(text[end]) || text[end] == '-')) ++end;
    std::string_view key(text.data() + i, end - i);
    out.append(key);
    i = end;
    if (!IsSensitiveKey(key)) continue;
    size_t j = i;
    if (j < text.size() && text[j] == '"') ++j;
    while (j < text.size() && text[j] == ' ') ++j;
    if (j >= text.size() || (text[j] != ':' && text[j] != '=')) continue;
    ++j;
    while (j < text.size() && text[j] == ' ') ++j;
    out.append(text, i, j - i);
    i = j;
    if (i < text.size() && text[i] == '"') {
      size_t close = i + 1;
      while (close < text.size() && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
      out += '"';
      out += kMask;
      if (close < text.size()) out += '"';
      i = std::min(close + 1, text.size());
    } else {
      const size_t stop = UnquotedValueEnd(text, i);
      if (stop > i) out += kMask;
      i = stop;
    }
  }
  text.swap(out);
}

// Runs of digits, optionally grouped by single spaces or dashes, that look like a card.
void MaskCardNumbers(std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const bool startsRun = std::isdigit(static_cast<unsigned char>(text[i])) && (i == 0 || !IsIdentChar(text[i - 1]));
    if (!startsRun) {
      out.push_back(text[i++]);
      continue;
    }
    size_t j = i;
    std::string digits;
    size_t lastDigit = i;
    while (j < text.size()) {
      char c = text[j];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits.push_back(c);
        lastDigit = j;
        ++j;
      } else if ((c == ' ' || c == '-') && j + 1 < text.size() &&
                 std::isdigit(static_cast<unsigned char>(text[j + 1])) &&
                 std::isdigit(static_cast<unsigned char>(text[j - 1]))) {
        ++j;
      } else {
        break;
      }
    }
    size_t runEnd = lastDigit + 1;
    const bool boundary = runEnd >= text.size() || !IsIdentChar(text[runEnd]);
    if (boundary && digits.size() >= 13 && digits.size() <= 19 && digits[0] >= '2' && digits[0] <= '6' &&
        CreditCard::IsLuhnValid(digits)) {
      out += "****";
      out += digits.substr(digits.size() - 4);
    } else {
      out.append(text, i, runEnd - i);
    }
    i = runEnd;
  }
  text.swap(out);
}

}  // namespace

void AddSecret(std::string_view secret) {
  // Very short texts would mask ordinary words; the keys in use are far longer.
  if (secret.size() < 6) return;
  auto& secrets = Secrets();
  if (std::find(secrets.begin(), secrets.end(), secret) == secrets.end()) secrets.emplace_back(secret);
  // Longer secrets first, so a secret that contains another is masked whole.
  std::sort(secrets.begin(), secrets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

void ClearSecrets() { Secrets().clear(); }

std::string Apply(std::string_view text) {
  std::string out(text);
  MaskSecrets(out);
  MaskKeyedValues(out);
  MaskCardNumbers(out);
  return out;
}

}  // namespace LogRedaction
