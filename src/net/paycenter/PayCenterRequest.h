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

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "util/CallbackDef.h"

namespace engine::http {
class Request;
}

namespace NetWorkPayC {

// The result callback of a pay-center call: the answer text.
using delegate_OnResult = std::function<void(const std::string& text)>;

// A parameter value of a pay-center call. Its JSON type and its signed text follow its type:
// integers in decimal, booleans "True"/"False", text as it is; none (null) is never sent or
// signed. A floating-point number has one plain decimal text, signed and sent alike in every
// body shape: no exponent, "." as the decimal mark, whole values as integers ("100000",
// "4.99"), so that a receiver that reads the JSON number and writes it back signs the same
// text. A number without such a text (not finite, a whole value from 2^53 on, a fraction
// smaller than 0.0001) cannot be sent.
class PayValue {
 public:
  using Variant = std::variant<std::monostate, std::string, int32_t, uint32_t, int64_t, uint64_t, double, float, bool>;

  PayValue() = default;
  PayValue(std::nullptr_t) {}
  PayValue(std::nullopt_t) {}
  PayValue(std::string text) : value_(std::move(text)) {}
  PayValue(std::string_view text) : value_(std::string(text)) {}
  PayValue(const char* text) {
    if (text) value_ = std::string(text);
  }
  PayValue(std::optional<std::string> text) {
    if (text) value_ = std::move(*text);
  }
  PayValue(int32_t v) : value_(v) {}
  PayValue(uint32_t v) : value_(v) {}
  PayValue(int64_t v) : value_(v) {}
  PayValue(uint64_t v) : value_(v) {}
  PayValue(double v) : value_(v) {}
  PayValue(float v) : value_(v) {}
  PayValue(bool v) : value_(v) {}
  template <class T>
  PayValue(T) = delete;

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // False for a number that has no plain decimal text.
  bool HasText() const;
  std::string Text() const;
  // The value as a JSON member value: a string, a number in its plain text, true or false.
  std::string JsonText() const;
  const Variant& value() const { return value_; }

 private:
  Variant value_;
};

struct PayParam {
  std::string key;
  PayValue value;
};

// One pay-center call: nonce, app key and user id from the start, a timestamp refreshed at
// every encoding, and a keyed MD5 signature over the Base64 of every key and value. Post()
// or Get() hands the record to PayCenterHttpManager. Records live in a std::shared_ptr.
class PayCenterRequest : public std::enable_shared_from_this<PayCenterRequest> {
 public:
  static constexpr const char* SignatureName = "signature";
  static constexpr const char* nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int defTimeOut = 30;

  explicit PayCenterRequest(delegate_OnResult OnResult);
  virtual ~PayCenterRequest() = default;
  PayCenterRequest(const PayCenterRequest&) = delete;
  PayCenterRequest& operator=(const PayCenterRequest&) = delete;

  delegate_OnResult OnResult;
  std::string api;
  bool isGet = false;
  std::string postContentType;
  bool useRawData = false;
  float delayRe = 0;
  int repeat = 1;
  float repeatSpace = 0;
  int failType = 0;
  std::string failDesc = "Fail";
  CallbackDef::OnCallBackParams0 OnFailedOK;
  std::vector<PayParam> Params;
  std::string signature;
  bool needToken = true;
  int timeout = defTimeOut;
  bool isUnique = true;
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
  engine::Ref<engine::GameObject> waitParent;
  engine::Ref<engine::GameObject> waitParentEx;
  std::string waitDesc;

  void AddParam(std::string key, PayValue value);
  // 16 characters from nonceChars, drawn by the secure random source.
  static std::string CreateNoncestr();
  void AutoTimestampParam();
  void GenSignature();
  // MD5 of the UTF-8 bytes: 32 lower-case hex digits; GetMD5X2 upper-case; Hash upper-case SHA-1.
  static std::string GetMD5x2(std::string_view text);
  static std::string GetMD5X2(std::string_view text);
  static std::string Hash(std::string_view text);

  std::string GenGetParams();
  void SetRequestFields(engine::http::Request& request);
  std::string GenPostJsonData();
  std::vector<uint8_t> GenPostByteData();

  void Post();
  void Get();

  // Why the call cannot be sent as it stands (an api that is no API path, a number without a
  // plain decimal text), or nothing. The manager asks before every attempt.
  std::optional<std::string> Refusal() const;

  // Sorts by key in byte order; entries with equal keys keep their order.
  static void SortParams(std::vector<PayParam>& params);
  // Base64(key) Base64(value) "&" for every sorted entry with a key and a value, then the
  // secret: the text whose MD5 is the signature.
  static std::string SignedText(const std::vector<PayParam>& sorted, std::string_view secret);

 protected:
  static std::string AppSecret();
};

}  // namespace NetWorkPayC
