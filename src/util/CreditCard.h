#pragma once

#include <string_view>

// Card-number arithmetic shared by the card form and the log's masking.
struct CreditCard {
  // The Luhn test: from the last digit towards the first, every second digit is doubled (9
  // taken off a doubled value above 9), and the sum must be divisible by 10. An empty number
  // passes; anything but digits fails.
  static bool IsLuhnValid(std::string_view digits);
};
