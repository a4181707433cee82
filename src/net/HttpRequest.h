#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "net/Response.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"
#include "util/CallbackDef.h"

namespace engine::http {
class Request;
}

namespace NetWork {

// The result callback of a game-server call.
using delegate_OnResult = std::function<void(const std::shared_ptr<Response>& response)>;

// A parameter value: text, a 32-bit integer, a boolean, or none (null: never sent or signed).
class ParamValue {
 public:
  ParamValue() = default;
  ParamValue(std::nullptr_t) {}
  ParamValue(std::nullopt_t) {}
  ParamValue(std::string_view text) : value_(std::string(text)) {}
  ParamValue(std::string text) : value_(std::move(text)) {}
  ParamValue(const char* text) {
    if (text) value_ = std::string(text);
  }
  ParamValue(std::optional<std::string> text) {
    if (text) value_ = std::move(*text);
  }
  ParamValue(int number) : value_(number) {}
  ParamValue(bool flag) : value_(flag) {}
  // Other types are not parameter values.
  template <class T>
  ParamValue(T) = delete;

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // Decimal digits for integers, "True"/"False" for booleans, the text itself; "" for null.
  std::string Text() const;
  const std::variant<std::monostate, std::string, int, bool>& value() const { return value_; }

 private:
  std::variant<std::monostate, std::string, int, bool> value_;
};

struct Param {
  std::string key;
  ParamValue value;
};

// One game-server call: its API, parameters, transport choices, retry policy, waiting overlay
// and result callback, and the wire encoding of all of it. Subclasses fix the API and its
// parameters; Post() or Get() hands the record to HttpManager, which owns it from then on.
// Records live in a std::shared_ptr (make them with std::make_shared).
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  static constexpr const char* SignatureName = "signature";
  static constexpr int defTimeOut = 15;
  static constexpr int userLoginTimeOut = 30;

  explicit HttpRequest(delegate_OnResult OnResult);
  virtual ~HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  delegate_OnResult OnResult;
  std::string api;
  bool isGet = false;
  std::string postContentType;
  bool useRawData = false;
  float delayReq = 0;
  int repeat = 1;
  float repeatSpace = 1.0f;
  bool CallOnceWhenError = false;
  int failType = 0;
  std::string failDesc = "fail";
  CallbackDef::OnCallBackParams0 OnFailedOK;
  int needLog = 2;
  std::vector<Param> Params;
  std::optional<std::vector<uint8_t>> fileData;
  std::string signature;
  std::string signatured;
  std::string encryptSignature;
  std::string encryptSignatured;
  bool needToken = true;
  int timeout = defTimeOut;
  bool isUnique = true;
  bool doWithNoToken = true;
  std::string waitName;
  engine::Ref<engine::GameObject> waitParent;
  engine::Ref<engine::GameObject> waitParentEx;
  std::string waitDesc;
  bool updateTimestamp = false;
  bool zip = false;
  bool isEncrypt = false;
  int64_t UserId = 0;

  // The device's UTC offset in whole hours, cached on first use; and the language prefix.
  static inline std::string timezone;
  static inline std::string crackCommon;

  void AddParam(std::string key, ParamValue value);
  void AddFile(std::vector<uint8_t> data);
  void UseGZipCompress();
  void UseEncrypt();
  void AddLoginParams(const std::string& distinct_id);

  static std::string Timezone();
  static std::string crackTimezone() { return Timezone(); }
  static std::string Authorization() { return {}; }

  void AutoTimestampParam();
  void SetNotUpdateTimestamp(int timestamp);
  int GetParamTimeStamp() const;

  void GenSignature();
  // SHA-1 of the UTF-8 bytes as 40 upper-case hex digits.
  static std::string Hash(std::string_view text);

  std::string GenGetParams();
  void SetRequestFields(engine::http::Request& request);
  std::string GenPostJsonData();
  std::vector<uint8_t> GenPostByteData();
  std::string GenEncryptSignature(const engine::json::Value& envelope);

  void Post();
  void Get();

  // Why the call cannot be sent as it stands (an api that is no API path, ...), or nothing.
  // The manager asks before every attempt and fails such a call without sending it.
  virtual std::optional<std::string> Refusal() const;

  // The pieces of the encoding, for the manager, the tools and the tests.
  // Sorts by key in byte order; entries with equal keys keep their order.
  static void SortParams(std::vector<Param>& params);
  // "k1=v1&k2=v2..." of already sorted parameters without "file" entries, empty keys and
  // null values; with `isGet`, "&" in the values of keys containing "picture" becomes "%26".
  static std::string CanonicalString(const std::vector<Param>& sorted, bool isGet);
  // The envelope's cipher text: the body encrypted with AESUtils under `encryptKey`, then
  // compressed with HelperFuncs::ZipCompress ("" when the encryption fails).
  static std::string EnvelopeCipherText(std::string_view encryptKey, std::span<const uint8_t> body);
  // "encrypted=<text>&timestamp=<t>" followed by the signing key.
  static std::string EnvelopeSignedText(std::string_view encrypted, int64_t timestamp, std::string_view authKey);
  // Whole-hours text of a UTC offset, truncated toward zero ("5" for +05:30, "-3" for -03:30).
  static std::string HoursText(long utcOffsetSeconds);

 protected:
  // The signing key of the running configuration.
  static std::string SigningKey();
};

}  // namespace NetWork
