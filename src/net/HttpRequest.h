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

#include "net/BasicParamValue.h"
#include "net/Response.h"
#include "net/ServerCall.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

namespace engine::http {
class Request;
}

namespace NetWork {

class HttpManager;

// The result callback of a game-server call.
using delegate_OnResult = std::function<void(const std::shared_ptr<Response>& response)>;

// A game-server parameter value: text, a 32-bit integer, a boolean, or none.
class ParamValue : public BasicParamValue<int, bool> {
 public:
  using BasicParamValue::BasicParamValue;

  // Decimal digits for integers, "True"/"False" for booleans, the text itself; "" for null.
  std::string Text() const;
};

struct Param {
  std::string key;
  ParamValue value;
};

// One game-server call: its parameters, encryption and result callback, and the wire
// encoding of all of it (sorted parameters signed with a keyed SHA-1). Subclasses fix the
// API and its parameters. A record belongs to the client it is made for, which signs it with
// its keys and clock; Post() or Get() hands it to that client, which owns it from then on.
// A record made for no client (null) is never sent.
class HttpRequest : public ServerCall {
 public:
  static constexpr const char* SignatureName = "signature";
  static constexpr int defTimeOut = kGameServerCall.timeout;
  static constexpr int userLoginTimeOut = 30;

  HttpRequest(HttpManager* client, delegate_OnResult OnResult);

  engine::Ref<HttpManager> client;
  delegate_OnResult OnResult;
  float delayReq = 0;
  int needLog = 2;
  std::vector<Param> Params;
  std::optional<std::vector<uint8_t>> fileData;
  std::string signature;
  std::string signatured;
  std::string encryptSignature;
  std::string encryptSignatured;
  bool doWithNoToken = true;
  std::string waitName;
  bool updateTimestamp = false;
  bool zip = false;
  bool isEncrypt = false;
  int64_t UserId = 0;

  float SendDelay() const override { return delayReq; }
  const std::string& OverlayName() const override { return waitName; }

  void AddParam(std::string key, ParamValue value);
  void AddFile(std::vector<uint8_t> data);
  void UseGZipCompress();
  void UseEncrypt();
  void AddLoginParams(const std::string& distinct_id);

  // The device's UTC offset in whole hours, as the record's client caches it.
  std::string Timezone() const;
  std::string crackTimezone() const { return Timezone(); }
  static std::string Authorization() { return {}; }

  void AutoTimestampParam();
  void SetNotUpdateTimestamp(int timestamp);
  int GetParamTimeStamp() const;

  void GenSignature();
  // SHA-1 of the UTF-8 bytes as 40 upper-case hex digits.
  static std::string Hash(std::string_view text);

  std::string GenGetParams() override;
  void SetRequestFields(engine::http::Request& request) override;
  std::string GenPostJsonData();
  std::vector<uint8_t> GenPostByteData() override;
  std::string GenEncryptSignature(const engine::json::Value& envelope);

  void Post();
  void Get();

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
  const char* RecordName() const override { return "HttpRequest"; }
  // The signing key of the record's client.
  std::string SigningKey() const;
  // The signing second of the record's client (wall clock, server offset); zero without one.
  int ClockNow() const;
};

}  // namespace NetWork
