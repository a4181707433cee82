#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

// AES (128-bit blocks) under a text key and a text IV, as the pay center uses it for the
// helper scripts of card pages. Failures (wrong key or IV length, bad Base64, bad padding)
// raise engine::crypto::CryptoError.
class AESTool {
 public:
  using Mode = engine::crypto::CipherMode;
  using PaddingMode = engine::crypto::PaddingMode;

  std::string Key;
  std::string IV;
  Mode Model = Mode::CBC;
  PaddingMode Padding = PaddingMode::PKCS7;

  AESTool(std::string Key, std::string IV, Mode Model, PaddingMode Padding);

  // Base64 of the cipher text of the UTF-8 bytes of `text`.
  std::string Encrypt(std::string_view text) const;
  // The UTF-8 text of the plain bytes of Base64 cipher text.
  std::string Decipher(std::string_view text) const;
};
