#include "util/AESTool.h"

#include <utility>

namespace crypto = engine::crypto;

AESTool::AESTool(std::string key, std::string iv, Mode model, PaddingMode padding)
    : Key(std::move(key)), IV(std::move(iv)), Model(model), Padding(padding) {}

std::string AESTool::Encrypt(std::string_view text) const {
  return crypto::Base64Encode(
      crypto::AesEncrypt(crypto::AsBytes(Key), crypto::AsBytes(IV), crypto::AsBytes(text), Model, Padding));
}

// The IV is not carried in the text, so deciphering needs the same four settings that encrypted
// it.
std::string AESTool::Decipher(std::string_view text) const {
  const crypto::Bytes cipher = crypto::Base64Decode(text);
  return crypto::AsText(crypto::AesDecrypt(crypto::AsBytes(Key), crypto::AsBytes(IV), cipher, Model, Padding));
}
