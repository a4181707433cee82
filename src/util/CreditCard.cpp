/*
 * Checks a digit string from right to left, flipping the doubling flag after each digit.
 */
#include "util/CreditCard.h"

bool CreditCard::IsLuhnValid(std::string_view digits) {
  int sum = 0;
  bool twice = false;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it < '0' || *it > '9') return false;
    int d = *it - '0';
    if (twice) {
      d *= 2;
      // In "91" the 9 doubles to 18 and counts 9; with the 1 that makes 10, which passes.
      if (d > 9) d -= 9;
    }
    sum += d;
    twice = !twice;
  }
  return sum % 10 == 0;
}
