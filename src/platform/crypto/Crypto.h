#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Thin front over OpenSSL: digests, AES, a secure random source and Base64. Every function
// works on bytes; text is passed as its UTF-8 bytes.
namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

// Raised by the cipher and decoding functions: a wrong key or IV length, bad padding,
// text that is not Base64.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Hex digits of `bytes`, two per byte.
std::string ToHex(std::span<const uint8_t> bytes, bool upperCase = false);

Bytes Sha1(std::span<const uint8_t> data);
Bytes Md5(std::span<const uint8_t> data);
inline std::string Sha1Hex(std::string_view text, bool upperCase = false) {
  return ToHex(Sha1(AsBytes(text)), upperCase);
}
inline std::string Md5Hex(std::string_view text, bool upperCase = false) {
  return ToHex(Md5(AsBytes(text)), upperCase);
}

// Equality that takes the same time wherever the texts differ (for comparing signatures).
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// `count` bytes from the operating system's cryptographically secure generator.
Bytes RandomBytes(size_t count);
// A number in [0, bound) from the secure generator, without modulo bias.
uint32_t RandomBelow(uint32_t bound);

enum class CipherMode { CBC, ECB };
enum class PaddingMode { PKCS7, None };

// AES with 128-bit blocks; the key is 16, 24 or 32 bytes (AES-128/192/256), the IV 16 bytes
// (ignored in ECB). Without padding the input must be a whole number of blocks.
Bytes AesEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain,
                 CipherMode mode = CipherMode::CBC, PaddingMode padding = PaddingMode::PKCS7);
Bytes AesDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher,
                 CipherMode mode = CipherMode::CBC, PaddingMode padding = PaddingMode::PKCS7);

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }
// Accepts exactly what Base64Encode writes, with ASCII white space anywhere ignored; raises
// CryptoError for anything else.
Bytes Base64Decode(std::string_view text);

}  // namespace engine::crypto
