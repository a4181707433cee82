/*
 * Wraps OpenSSL for digests, AES, random numbers and Base64, with a hex writer beside them, and
 * reports failures as CryptoError. Sha1 and Md5 share Digest, and both AES directions share Aes;
 * they use algorithm objects that Algos fetches on first use and keeps until the process exits.
 * Input rules such as key, IV and text lengths are mostly checked before OpenSSL is called, so
 * that the error can say what was wrong.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace engine::crypto {
namespace {

// Algorithms are fetched once: an implicit fetch on every call costs more than hashing a
// short text.
struct Algorithms {
  EVP_MD* sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  // AesCipher relies on this order: CBC by rising key size, then ECB the same way. A failed fetch
  // leaves a null, which is checked on use.
  std::array<EVP_CIPHER*, 6> aes = {
      EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr), EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr),
      EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr), EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr),
      EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr), EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr)};
  ~Algorithms() {
    EVP_MD_free(sha1);
    EVP_MD_free(md5);
    for (EVP_CIPHER* c : aes) EVP_CIPHER_free(c);
  }
};

const Algorithms& Algos() {
  static const Algorithms algorithms;
  return algorithms;
}

std::string LastOpenSslError(const char* what) {
  unsigned long code = ERR_get_error();
  // Empties the rest of the queue, so that a later failure does not report a leftover from this
  // one.
  ERR_clear_error();
  if (code == 0) return what;
  char buffer[256];
  ERR_error_string_n(code, buffer, sizeof buffer);
  return std::string(what) + ": " + buffer;
}

Bytes Digest(const EVP_MD* md, std::span<const uint8_t> data) {
  // Sized for the largest digest, then cut to the real length: 20 bytes for SHA-1, 16 for MD5.
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (!md || EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1) {
    throw CryptoError(LastOpenSslError("digest failed"));
  }
  out.resize(size);
  return out;
}

const EVP_CIPHER* AesCipher(size_t keySize, CipherMode mode) {
  size_t index = 0;
  switch (keySize) {
    case 16: index = 0; break;
    case 24: index = 1; break;
    case 32: index = 2; break;
    default: throw CryptoError("an AES key is 16, 24 or 32 bytes long, this one has " + std::to_string(keySize));
  }
  // A 24-byte key in ECB mode gives 1 + 3 = 4, which is AES-192-ECB.
  if (mode == CipherMode::ECB) index += 3;
  const EVP_CIPHER* cipher = Algos().aes[index];
  if (!cipher) throw CryptoError("AES is not available");
  return cipher;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Bytes Aes(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> input,
          CipherMode mode, PaddingMode padding) {
  const EVP_CIPHER* cipher = AesCipher(key.size(), mode);
  // OpenSSL receives only a pointer and would read 16 bytes whatever the span's length. ECB has no
  // IV, so there the argument is ignored.
  if (mode == CipherMode::CBC && iv.size() != 16) {
    throw CryptoError("an AES IV is 16 bytes long, this one has " + std::to_string(iv.size()));
  }
  // PKCS7 turns even an empty text into one full block, so valid cipher text is never empty.
  // Without padding, a partial block is left for EVP_CipherFinal_ex to refuse.
  if (!encrypt && (input.size() % 16 != 0 || input.empty()) && padding == PaddingMode::PKCS7) {
    throw CryptoError("the cipher text is not a whole number of 16-byte blocks");
  }
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), mode == CipherMode::CBC ? iv.data() : nullptr,
                                 encrypt ? 1 : 0, nullptr) != 1) {
    throw CryptoError(LastOpenSslError("cipher set-up failed"));
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), padding == PaddingMode::PKCS7 ? 1 : 0);
  // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of input become 32.
  Bytes out(input.size() + 16);
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    throw CryptoError(LastOpenSslError(encrypt ? "encryption failed" : "decryption failed"));
  }
  // Continues where the update stopped. Encrypting 20 bytes with padding, the update writes 16 and
  // this call another 16; decrypting, it checks the padding and strips it.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    throw CryptoError(LastOpenSslError(encrypt ? "encryption failed (the input is not a whole number of blocks)"
                                               : "decryption failed (wrong key or bad padding)"));
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  // Zero is the value of 'A', so characters outside the alphabet need a mark of their own. '=' is
  // among them.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string ToHex(std::span<const uint8_t> bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The high half comes first, so 0xAF becomes "af".
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 0xF];
  }
  return out;
}

Bytes Sha1(std::span<const uint8_t> data) { return Digest(Algos().sha1, data); }
Bytes Md5(std::span<const uint8_t> data) { return Digest(Algos().md5, data); }

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // Texts of different lengths are told apart at once; for equal lengths the time does not depend
  // on where they differ.
  if (a.size() != b.size()) return false;
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes RandomBytes(size_t count) {
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    throw CryptoError(LastOpenSslError("the secure random source failed"));
  }
  return out;
}

uint32_t RandomBelow(uint32_t bound) {
  // Zero would divide by zero below, and for 1 the only possible result is 0.
  if (bound <= 1) return 0;
  // Draws above the largest multiple of `bound` are thrown away so every result is equally likely.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
  for (;;) {
    uint32_t value = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
      throw CryptoError(LastOpenSslError("the secure random source failed"));
    }
    // For a bound of 6 the limit is 4294967292: the four values from there up are redrawn, and
    // each result has 715827882 draws that lead to it.
    if (value < limit) return value % bound;
  }
}

Bytes AesEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> plain,
                 CipherMode mode, PaddingMode padding) {
  return Aes(true, key, iv, plain, mode, padding);
}

Bytes AesDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> cipher,
                 CipherMode mode, PaddingMode padding) {
  return Aes(false, key, iv, cipher, mode, padding);
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
  // Four characters for every three bytes, rounded up: 4 bytes give 8 characters.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
  int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

Bytes Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  // White space goes first, so that line breaks in the text do not count towards the length check.
  for (char c : text) {
    if (!IsSpace(c)) clean.push_back(c);
  }
  if (clean.size() % 4 != 0) throw CryptoError("not Base64: the length is not a multiple of 4");
  size_t padding = 0;
  if (!clean.empty() && clean.back() == '=') padding = clean.size() >= 2 && clean[clean.size() - 2] == '=' ? 2 : 1;
  // Only the one or two closing '=' are left out of this check, so one anywhere earlier is
  // refused.
  for (size_t i = 0; i < clean.size() - padding; ++i) {
    if (kDecode[static_cast<uint8_t>(clean[i])] < 0) throw CryptoError("not Base64: unexpected character");
  }
  Bytes out(clean.size() / 4 * 3);
  if (clean.empty()) return out;
  int written =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (written < 0) throw CryptoError("not Base64");
  // EVP_DecodeBlock counts padding as zero bytes: "TWE=" returns 3, and taking off 1 leaves the
  // two bytes of "Ma".
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}

}  // namespace engine::crypto
