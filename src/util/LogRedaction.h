#pragma once

#include <string>
#include <string_view>

// Masks what must never appear in a log line: card numbers, card security codes and the
// configured secrets. Every request and response trace goes through Apply.
namespace LogRedaction {

// A text that is masked wherever it appears (the signing and encryption keys).
void AddSecret(std::string_view secret);
void ClearSecrets();

// `text` with secrets, the values of card-number and security-code members ("card_number",
// "cvc", ... in JSON, form or query form) and free-standing card numbers (13 to 19 digits
// that pass the Luhn check) masked.
std::string Apply(std::string_view text);

}  // namespace LogRedaction
