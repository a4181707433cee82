#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

// The cipher of the game server's encrypted envelope: AES in CBC mode with PKCS#7 padding
// under a text key, with a fresh random IV in front of the cipher text.
class AESUtils {
 public:
  static constexpr engine::crypto::CipherMode cipherMode = engine::crypto::CipherMode::CBC;

  // Base64 of IV || AES-CBC(key, IV, data), where the key is the UTF-8 bytes of `key` (16, 24
  // or 32 of them). A receiver takes the first 16 decoded bytes as the IV of the rest.
  // Nothing (and an information log) on failure.
  static std::optional<std::string> AESEncrypt(std::string_view key, std::span<const uint8_t> data);
  static std::optional<std::string> AESEncrypt(std::string_view key, std::string_view text) {
    return AESEncrypt(key, engine::crypto::AsBytes(text));
  }
  // The receiver's side: the plain bytes as text. Raises engine::crypto::CryptoError.
  static std::string AESDecrypt(std::string_view key, std::string_view base64);
};
