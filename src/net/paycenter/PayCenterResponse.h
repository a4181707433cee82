#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/ChargeResponses.h"
#include "net/DataResponse.h"
#include "platform/json/Json.h"
#include "util/DebugLog.h"

namespace NetWorkPayC {

// The payment state of an order.
enum class QueryOrderState : int {
  Creat = 0,
  Paying = 1,
  PayFailed = 2,
  PaySuccess = 3,
  PayBacking = 4,
  PayBacked = 5,
  PayCancel = 9,
};

// The envelope of every pay-center answer; each typed answer derives from it and adds `data`.
class PayCenterResponse {
 public:
  struct Error {
    int error_code = 0;
    std::optional<std::string> error_msg;

    template <class V>
    void Fields(V& v) {
      v("error_code", error_code);
      v("error_msg", error_msg);
    }
  };

  virtual ~PayCenterResponse() = default;

  std::string info;
  std::optional<int> status;  // 1 means success
  std::optional<Error> error;

  int Status() const { return status.value_or(-1); }
  bool IsFailed() const { return Status() != 1; }
  // "error_code=<code>,error_msg=<message>", or "" without an error record.
  std::string ErrorString() const;
  // The error message for the player: "Charge Failed" when there is none or when it is a
  // transport text ("Request Successfully, ..."), else the server's message.
  std::string ErrorStringToUser() const;

  template <class V>
  void Fields(V& v) {
    v("info", info);
    v("status", status);
    v("error", error);
  }

  // Parses an answer text into T; raises engine::json::JsonError when it does not parse, does
  // not fit T, or is the JSON null.
  template <class T>
  static T ToObject(std::string_view text) {
    engine::json::Value value = engine::json::Parse(text);
    if (value.is_null()) throw engine::json::JsonError("the answer is null");
    T out{};
    engine::json::ReadInto(value, out);
    return out;
  }
  // ToObject for the payment screens: an answer that does not parse is logged as an error
  // under `what` and read as nothing, which they count as a failed answer.
  template <class T>
  static std::optional<T> TryToObject(std::string_view text, std::string_view what) {
    try {
      return ToObject<T>(text);
    } catch (const std::exception& e) {
      DebugLog::LogError(std::string(what) + ": unreadable answer: " + e.what());
      return std::nullopt;
    }
  }
};

// The end markers of a checkout page.
using PayMonitor = ChargeMonitor;

struct LaunchPaypalResponseData {
  std::string step;
  std::string order_no;
  std::string app_order_id;
  std::string url;
  int status = 0;
  PayMonitor monitor;

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("url", url);
    v("status", status);
    v("monitor", monitor);
  }
};

class LaunchPaypalResponse : public DataResponse<LaunchPaypalResponseData, PayCenterResponse> {
 public:
  using Monitor = PayMonitor;
};

// An encrypted page script: content is "<IV>#<Base64 cipher text>".
struct PageScriptHelper {
  std::string sub_string;
  std::string content;

  template <class V>
  void Fields(V& v) {
    v("sub_string", sub_string);
    v("content", content);
  }
};

// A card launch: the PayPal launch's members and the card form's.
struct LaunchCreditCardResponseData : LaunchPaypalResponseData {
  std::vector<ChargeFormField> fields;
  std::string request_id;
  std::vector<PageScriptHelper> helpers;

  // The helpers decrypted into page scripts (AES-CBC, PKCS#7, key = the app secret, IV =
  // the text before "#"); helpers without a marker or content, or without exactly one "#",
  // are skipped. Nothing when there are no helpers. A cipher text that does not decrypt
  // raises engine::crypto::CryptoError.
  std::optional<std::vector<JavaScript>> HelperToJavaScript(const std::string& appSecret) const;

  template <class V>
  void Fields(V& v) {
    LaunchPaypalResponseData::Fields(v);
    v("fields", fields);
    v("request_id", request_id);
    v("helpers", helpers);
  }
};

class LaunchCreditCardResponse : public DataResponse<LaunchCreditCardResponseData, PayCenterResponse> {
 public:
  using Monitor = PayMonitor;
  using Field = ChargeFormField;
  using Helper = PageScriptHelper;
};

struct GetMerchantResponseData {
  int id = 0;
  std::string merchant_id;
  std::string gateway;
  std::string group;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("merchant_id", merchant_id);
    v("gateway", gateway);
    v("group", group);
  }
};

class GetMerchantResponse : public DataResponse<GetMerchantResponseData, PayCenterResponse> {
 public:
  using Monitor = PayMonitor;  // declared by the API, held by no field
};

struct LaunchApplePayResponseData {
  std::string step;
  std::string order_no;
  std::string app_order_id;
  int status = 0;

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("status", status);
  }
};

class LaunchApplePayResponse : public DataResponse<LaunchApplePayResponseData, PayCenterResponse> {};

struct QueryOrderResponseData {
  std::string request_id;
  std::string order_no;
  std::string app_order_id;
  std::string currency;
  std::string amount;
  std::string fee;
  std::string net_amount;
  int status = 0;  // a QueryOrderState
  std::string created_at;
  std::string pay_at;

  template <class V>
  void Fields(V& v) {
    v("request_id", request_id);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("currency", currency);
    v("amount", amount);
    v("fee", fee);
    v("net_amount", net_amount);
    v("status", status);
    v("created_at", created_at);
    v("pay_at", pay_at);
  }
};

class QueryOrderResponse : public DataResponse<QueryOrderResponseData, PayCenterResponse> {};

}  // namespace NetWorkPayC
