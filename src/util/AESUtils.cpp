/*
 * Packs a random IV and the cipher text into one Base64 string and takes it apart again.
 * AESEncrypt reports failure as an empty optional, while AESDecrypt lets the exception through.
 */
#include "util/AESUtils.h"

#include "platform/engine/Log.h"

std::optional<std::string> AESUtils::AESEncrypt(std::string_view key, std::span<const uint8_t> data) {
  namespace crypto = engine::crypto;
  try {
    // The IV is one AES block, 16 bytes, whatever the key length.
    const crypto::Bytes iv = crypto::RandomBytes(16);
    crypto::Bytes cipher = crypto::AesEncrypt(crypto::AsBytes(key), iv, data, cipherMode, crypto::PaddingMode::PKCS7);
    crypto::Bytes out;
    // 20 bytes of data are padded to 32, which makes 48 with the IV.
    out.reserve(iv.size() + cipher.size());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), cipher.begin(), cipher.end());
    return crypto::Base64Encode(out);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("AESEncrypt fail ") + e.what());
    return std::nullopt;
  }
}

std::string AESUtils::AESDecrypt(std::string_view key, std::string_view base64) {
  namespace crypto = engine::crypto;
  const crypto::Bytes all = crypto::Base64Decode(base64);
  // PKCS#7 adds at least one byte, so even empty data gives a full block: 16 + 16 is the least.
  if (all.size() < 32) throw crypto::CryptoError("the cipher text is shorter than an IV and one block");
  const std::span<const uint8_t> bytes(all);
  return crypto::AsText(crypto::AesDecrypt(crypto::AsBytes(key), bytes.first(16), bytes.subspan(16), cipherMode,
                                           crypto::PaddingMode::PKCS7));
}
