/*
 * Plain data records for the charge and KYC answers, with small helpers that interpret them. Each
 * record's Fields template passes its members by name to a visitor, and nested records are passed
 * whole, so one list per type describes its layout. DataResponse wraps a record as `data` beside
 * the envelope. The helpers work on the filled record: the step text and the optional members
 * decide whether an order is at risk, waits for a form or has failed.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/ChargeMallResponse.h"
#include "net/DataResponse.h"
#include "net/Response.h"
#include "platform/json/Json.h"

namespace engine {
// A forward declaration is enough because the header only passes a pointer; the source file
// includes what the calls need.
class DeviceServices;
}

// The typed answers of the game server's charge and KYC API. Each answer is a Response
// with one member `data`.

struct ChargeChannel {
  std::string name;
  std::string method;
  std::string merchant_id;

  // The visitor gets each member by reference, so the same list can serve for reading and for
  // writing. A member added to the struct but not here stays invisible to it.
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("method", method);
    v("merchant_id", merchant_id);
  }
};

struct AdjustData {
  double amount = 0;
  int is_push = 0;

  template <class V>
  void Fields(V& v) {
    v("amount", amount);
    v("is_push", is_push);
  }
};

// A page script: injected into pages whose address contains `sub_string`.
struct JavaScript {
  // The text is matched as part of an address, so a short value can match many pages.
  std::string sub_string;
  std::string script;

  template <class V>
  void Fields(V& v) {
    v("sub_string", sub_string);
    v("script", script);
  }
};

// A form field the server asks for.
struct ChargeFormField {
  std::string key;
  std::string type;
  std::string title;
  std::string placeholder;

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("type", type);
    v("title", title);
    v("placeholder", placeholder);
  }
};

// End markers of a checkout page.
struct ChargeMonitor {
  // Visited under the singular key "sub_string" although it holds a list.
  std::vector<std::string> sub_string;

  template <class V>
  void Fields(V& v) {
    v("sub_string", sub_string);
  }
};

// Here `data` is the list itself, not an object with a list inside.
class ChargeChannelResponse : public DataResponse<std::vector<ChargeChannel>> {};

struct ChargeCreateResponseData {
  std::string step;
  int charge_id = 0;
  std::string order_id;
  std::string url;
  // Optional, so that an answer without a risk window differs from one whose end is 0; without a
  // value IsInRisk gives false.
  std::optional<int> risk_charge_end_time;
  ChargeMonitor monitor;

  // An exact, case-sensitive match. It tells only the kind of step; IsInRisk also looks at the
  // time.
  bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
  // At risk while the game clock's Unix second `now` is before the risk window's end.
  bool IsInRisk(int now) const;

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("charge_id", charge_id);
    v("order_id", order_id);
    v("url", url);
    v("risk_charge_end_time", risk_charge_end_time);
    v("monitor", monitor);
  }
};

class ChargeCreateResponse : public DataResponse<ChargeCreateResponseData> {
 public:
  using Monitor = ChargeMonitor;
};

struct ChargeWebviewCommitResponseData {
  std::string step;
  int charge_id = 0;
  int status = 0;
  std::string order_id;
  Balance balance;
  int64_t user_id = 0;
  int id = 0;
  std::string error;
  int error_handle = 0;
  // Left without a value when nothing sets it, which keeps "no activity" apart from an id of 0.
  std::optional<int> charge_activity_id;
  Balance charge_amount;
  std::string channel;
  // Text in this answer, whereas QueryOrderPayCResponseData holds its net_amount as a double; code
  // that handles both has to convert.
  std::string net_amount;
  AdjustData adjust;

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("charge_id", charge_id);
    v("status", status);
    v("order_id", order_id);
    v("balance", balance);
    v("user_id", user_id);
    v("id", id);
    v("error", error);
    v("error_handle", error_handle);
    v("charge_activity_id", charge_activity_id);
    v("charge_amount", charge_amount);
    v("channel", channel);
    v("net_amount", net_amount);
    v("adjust", adjust);
  }
};

class ChargeWebviewCommitResponse : public DataResponse<ChargeWebviewCommitResponseData> {};

struct ChargeCreateCreditResponseData {
  std::string step;
  int charge_id = 0;
  std::string order_id;
  std::string url;
  std::string js;
  ChargeMonitor monitor;
  std::vector<JavaScript> javascript;
  std::vector<ChargeFormField> fields;
  std::string _channel;  // cache of ChannelName()
  int64_t user_id = 0;
  std::optional<int> id;
  std::string error;
  std::optional<int> error_handle;
  // Presence alone marks a failure, see Failed(); giving this a default value would make every
  // answer count as failed.
  std::optional<int> error_code;
  std::optional<int> charge_activity_id;
  // Separate from _channel: ChannelName() never reads this member, it works from _channel and
  // order_id.
  std::string channel;

  // The order id's text before its last "_" (cached); "" when there is none.
  std::string ChannelName();
  // Both parts are needed: a "wait_form" step with an empty field list gives false, as there would
  // be nothing to fill in.
  bool WaitForm() const { return step == "wait_form" && !fields.empty(); }
  // True even for a code of 0, because only presence counts.
  bool Failed() const { return error_code.has_value(); }
  const std::string& Error() const { return error; }
  // Gives 0 both for a missing code and for a code of 0, so ask Failed() to tell them apart.
  int ErrorCode() const { return error_code.value_or(0); }
  // "" without a code, "Fail" for 400, otherwise the server's error text, which may itself be
  // empty.
  std::string ErrorEx() const;

  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("charge_id", charge_id);
    v("order_id", order_id);
    v("url", url);
    v("js", js);
    v("monitor", monitor);
    v("javascript", javascript);
    v("fields", fields);
    // The cache is visited like any other member, so a value read from an answer takes precedence
    // over the one ChannelName() would derive from order_id.
    v("_channel", _channel);
    v("user_id", user_id);
    v("id", id);
    v("error", error);
    v("error_handle", error_handle);
    v("error_code", error_code);
    v("charge_activity_id", charge_activity_id);
    v("channel", channel);
  }
};

class ChargeCreateCreditResponse : public DataResponse<ChargeCreateCreditResponseData> {
 public:
  using Monitor = ChargeMonitor;
  using Field = ChargeFormField;
};

// Shares the credit answer's payload, so WaitForm(), Failed() and ChannelName() apply to a
// submitted form as well, and a commit can in turn ask for further fields.
class ChargeFormCommitResponse : public ChargeCreateCreditResponse {};

struct ChargeRecommendChannelResponseData {
  std::string channel;
  std::vector<ChargeFormField> fields;

  template <class V>
  void Fields(V& v) {
    v("channel", channel);
    v("fields", fields);
  }
};

class ChargeRecommendChannelResponse : public DataResponse<ChargeRecommendChannelResponseData> {
 public:
  using Field = ChargeFormField;
};

struct ChargeChannelPayCResponseData {
  std::vector<std::string> white_list;
  // An ordered map, because ToChargeChannels() promises the channels in the answer's order. It
  // uses the keys and ignores the lists behind them.
  engine::json::OrderedMap<std::vector<std::string>> channel_list;

  template <class V>
  void Fields(V& v) {
    v("white_list", white_list);
    v("channel_list", channel_list);
  }
};

class ChargeChannelPayCResponse : public DataResponse<ChargeChannelPayCResponseData> {
 public:
  // One channel per key of channel_list, in the answer's order, named by the key.
  std::vector<ChargeChannel> ToChargeChannels() const;
};

struct CraeteOrderPayCResponseData {
  std::string app_order_id;
  double amount = 0;
  std::string call_back_url;
  std::string currency;
  int charge_id = 0;
  std::string step;
  std::optional<int> risk_charge_end_time;
  // When true, IsInRisk() gives false even inside the risk window; IsRiskStep() doesn't look at
  // it.
  bool except_risk_control = false;
  std::string app_data;
  std::vector<std::string> white_list;
  KycInfo kyc_info;
  // May have no value; GetExtraParamJson() then creates an empty map before adding to it, and so
  // changes this record.
  std::optional<engine::json::OrderedMap<engine::json::Value>> extra_params;

  bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
  // At risk while the game clock's Unix second `now` is before the risk window's end.
  bool IsInRisk(int now) const;
  // A different step from "risk_control", so this and IsRiskStep() are never true together, and no
  // time limit applies.
  bool IsRiskUser() const { return step == "risk_user"; }
  // extra_params with the device's details added, as JSON; "" when one of them is present
  // already (so a second call gives "").
  std::string GetExtraParamJson(const engine::DeviceServices* device);

  template <class V>
  void Fields(V& v) {
    v("app_order_id", app_order_id);
    v("amount", amount);
    v("call_back_url", call_back_url);
    v("currency", currency);
    v("charge_id", charge_id);
    v("step", step);
    v("risk_charge_end_time", risk_charge_end_time);
    v("except_risk_control", except_risk_control);
    v("app_data", app_data);
    v("white_list", white_list);
    v("kyc_info", kyc_info);
    v("extra_params", extra_params);
  }
};

class CraeteOrderPayCResponse : public DataResponse<CraeteOrderPayCResponseData> {};

struct KYCOptionalInfoResponseData {
  std::string token;
  std::string kyc_level;
  int status = 0;
  int need_kyc = 0;
  int reward_bonus = 0;
  int kyc_type = 0;
  int kyc_source = 0;
  bool is_artificial = false;

  template <class V>
  void Fields(V& v) {
    v("token", token);
    v("kyc_level", kyc_level);
    v("status", status);
    v("need_kyc", need_kyc);
    v("reward_bonus", reward_bonus);
    v("kyc_type", kyc_type);
    v("kyc_source", kyc_source);
    v("is_artificial", is_artificial);
  }
};

// What an order query tells of the player's optional identity check.
struct KYCOptionalInfoData : KYCOptionalInfoResponseData {
  int kyc_trigger_source = 0;
  int real_certification = 0;
  int need_certification = 0;

  template <class V>
  void Fields(V& v) {
    // This Fields hides the inherited one, so the base list has to be called by name; without the
    // call its eight members would be skipped.
    KYCOptionalInfoResponseData::Fields(v);
    v("kyc_trigger_source", kyc_trigger_source);
    v("real_certification", real_certification);
    v("need_certification", need_certification);
  }
};

struct QueryOrderPayCResponseData {
  int id = 0;
  std::string order_no;
  std::string app_order_id;
  int charge_id = 0;
  double amount = 0;
  int status = 0;
  std::string source_name;
  Balance balance;
  double net_amount = 0;
  // Held by value, so it exists even if the answer recommends nothing; its id is then the default
  // 0.
  ChargeMallResponse::Commodity recommend_charge;
  int error_code = 0;
  std::string error_msg;
  std::string tips_msg;
  KYCOptionalInfoData kyc_info_optional;
  AdjustData adjust;

  const std::string& ChannelName() const { return source_name; }
  const std::string& ErrorMsg() const { return error_msg; }
  // Falls back to the error text, so the result is empty only if both texts are. The returned
  // reference lives as long as this record.
  const std::string& TipsMsg() const { return tips_msg.empty() ? error_msg : tips_msg; }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("order_no", order_no);
    v("app_order_id", app_order_id);
    v("charge_id", charge_id);
    v("amount", amount);
    v("status", status);
    v("source_name", source_name);
    v("balance", balance);
    v("net_amount", net_amount);
    v("recommend_charge", recommend_charge);
    v("error_code", error_code);
    v("error_msg", error_msg);
    v("tips_msg", tips_msg);
    // Goes through the derived Fields, so the three certification members are visited along with
    // the base ones.
    v("kyc_info_optional", kyc_info_optional);
    v("adjust", adjust);
  }
};

class QueryOrderPayCResponse : public DataResponse<QueryOrderPayCResponseData> {};

struct KYCTokenResponseData {
  int status = 0;
  std::string token;

  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("token", token);
  }
};

class KYCTokenResponse : public DataResponse<KYCTokenResponseData> {};

struct KYCCompleteResponseData {
  int status = 0;
  int kyc_status = 0;

  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("kyc_status", kyc_status);
  }
};

class KYCCompleteResponse : public DataResponse<KYCCompleteResponseData> {};

// Uses the base record; the three members that KYCOptionalInfoData adds belong to the order query
// alone.
class KYCOptionalInfoResponse : public DataResponse<KYCOptionalInfoResponseData> {};

struct KYCOptionalGetRewardResponseData {
  int status = 0;
  int reward_bonus = 0;

  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("reward_bonus", reward_bonus);
  }
};

class KYCOptionalGetRewardResponse : public DataResponse<KYCOptionalGetRewardResponseData> {};

struct KYCStatusResponseData {
  int status = 0;
  std::string kyc_level;

  template <class V>
  void Fields(V& v) {
    v("status", status);
    v("kyc_level", kyc_level);
  }
};

class KYCStatusResponse : public DataResponse<KYCStatusResponseData> {};
