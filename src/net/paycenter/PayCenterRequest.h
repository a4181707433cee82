#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "net/BasicParamValue.h"
#include "net/ServerCall.h"
#include "platform/engine/Object.h"

namespace engine::http {
class Request;
}

namespace NetWorkPayC {

class PayCenterHttpManager;

// The result callback of a pay-center call: the answer text.
using delegate_OnResult = std::function<void(const std::string& text)>;

// A parameter value of a pay-center call. Its JSON type and its signed text follow its type:
// integers in decimal, booleans "True"/"False", text as it is; none (null) is never sent or
// signed. A floating-point number has one plain decimal text, signed and sent alike in every
// body shape: no exponent, "." as the decimal mark, whole values as integers ("100000",
// "4.99"), so that a receiver that reads the JSON number and writes it back signs the same
// text. A number without such a text (not finite, a whole value from 2^53 on, a fraction
// smaller than 0.0001) cannot be sent.
class PayValue : public NetWork::BasicParamValue<int32_t, uint32_t, int64_t, uint64_t, double, float, bool> {
 public:
  using BasicParamValue::BasicParamValue;

  // False for a number that has no plain decimal text.
  bool HasText() const;
  std::string Text() const;
  // The value as a JSON member value: a string, a number in its plain text, true or false.
  std::string JsonText() const;
};

struct PayParam {
  std::string key;
  PayValue value;
};

// One pay-center call: nonce, app key and user id from the start, a timestamp refreshed at
// every encoding, and a keyed MD5 signature over the Base64 of every key and value. A record
// belongs to the client it is made for, whose keys and clock it carries; Post() or Get()
// hands it to that client. A record made for no client (null) is never sent.
class PayCenterRequest : public NetWork::ServerCall {
 public:
  static constexpr const char* SignatureName = "signature";
  static constexpr const char* nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int defTimeOut = NetWork::kPayCenterCall.timeout;

  PayCenterRequest(PayCenterHttpManager* client, delegate_OnResult OnResult);

  engine::Ref<PayCenterHttpManager> client;
  delegate_OnResult OnResult;
  float delayRe = 0;
  std::vector<PayParam> Params;
  std::string signature;
  std::string _waitName;
  // Reads as the stored name; assigning stores "PayC_" + the name given.
  struct WaitNameProperty {
    std::string& stored;
    WaitNameProperty& operator=(std::string_view name) {
      stored = "PayC_" + std::string(name);
      return *this;
    }
    operator const std::string&() const { return stored; }
    const std::string& str() const { return stored; }
    bool empty() const { return stored.empty(); }
  } waitName{_waitName};

  float SendDelay() const override { return delayRe; }
  const std::string& OverlayName() const override { return _waitName; }

  void AddParam(std::string key, PayValue value);
  // 16 characters from nonceChars, drawn by the secure random source.
  static std::string CreateNoncestr();
  void AutoTimestampParam();
  void GenSignature();
  // MD5 of the UTF-8 bytes: 32 lower-case hex digits; GetMD5X2 upper-case; Hash upper-case SHA-1.
  static std::string GetMD5x2(std::string_view text);
  static std::string GetMD5X2(std::string_view text);
  static std::string Hash(std::string_view text);

  std::string GenGetParams() override;
  void SetRequestFields(engine::http::Request& request) override;
  std::string GenPostJsonData();
  std::vector<uint8_t> GenPostByteData() override;

  void Post();
  void Get();

  // Why the call cannot be sent as it stands (an api that is no API path, a number without a
  // plain decimal text), or nothing. The manager asks before every attempt.
  std::optional<std::string> Refusal() const override;

  // Sorts by key in byte order; entries with equal keys keep their order.
  static void SortParams(std::vector<PayParam>& params);
  // Base64(key) Base64(value) "&" for every sorted entry with a key and a value, then the
  // secret: the text whose MD5 is the signature.
  static std::string SignedText(const std::vector<PayParam>& sorted, std::string_view secret);

 protected:
  const char* RecordName() const override { return "PayCenterRequest"; }
  // The app secret of the record's client.
  std::string AppSecret() const;
};

}  // namespace NetWorkPayC
