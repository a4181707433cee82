#include "net/paycenter/PayCenterRequest.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "net/ParamList.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "util/ServerTimeTool.h"

namespace NetWorkPayC {

namespace {

// The shortest text that reads back to the same float, read as a double: the number a float
// parameter stands for.
double FloatAsDouble(float value) {
  // Widening 4.99f directly would give about 4.98999977; going through its shortest text "4.99"
  // gives the double 4.99, which then prints as "4.99".
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double out = 0;
  if (ec == std::errc()) std::from_chars(buffer, end, out);
  return out;
}

// The plain decimal text of a number (see PayValue), or nothing.
std::optional<std::string> PlainDecimal(double value) {
  constexpr double kFirstInexactWhole = 9007199254740992.0;  // 2^53
  constexpr double kSmallestFraction = 1e-4;                 // below it, readers write exponents
  if (!std::isfinite(value)) return std::nullopt;
  const double magnitude = std::fabs(value);
  // Whole values go through an integer because to_chars without a format may choose an exponent,
  // such as "1e+05" for 100000. Zero also leaves here as "0", before the check for small fractions
  // could reject it.
  if (value == std::trunc(value)) {
    if (magnitude >= kFirstInexactWhole) return std::nullopt;
    return std::to_string(static_cast<int64_t>(value));
  }
  if (magnitude < kSmallestFraction) return std::nullopt;
  char buffer[400];
  // Fixed format rules out exponents: 0.00025 stays "0.00025" instead of "2.5e-04".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return std::nullopt;
  return std::string(buffer, end);
}

// The number a decimal parameter stands for, or nothing for the other kinds.
std::optional<double> DecimalOf(const PayValue::Variant& value) {
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const float* f = std::get_if<float>(&value)) return FloatAsDouble(*f);
  return std::nullopt;
}

}  // namespace

// Only decimals can fail this test; null, text, booleans and integers pass.
bool PayValue::HasText() const {
  const std::optional<double> decimal = DecimalOf(value_);
  return !decimal || PlainDecimal(*decimal);
}

std::string PayValue::Text() const {
  // A decimal without plain text yields "" here, which looks the same as an empty string, so
  // HasText() has to be asked first.
  if (std::optional<double> decimal = DecimalOf(value_)) return PlainDecimal(*decimal).value_or(std::string());
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
          return std::to_string(v);
        } else {
          return {};  // none; decimals are handled above
        }
      },
      value_);
}

std::string PayValue::JsonText() const {
  // Dump adds the quotes and escapes that JSON needs, while the signature uses the bare string.
  // Booleans differ as well: true is sent as the JSON literal true but signed as "True".
  if (const std::string* s = std::get_if<std::string>(&value_)) return engine::json::Dump(engine::json::Value(*s));
  if (const bool* b = std::get_if<bool>(&value_)) return *b ? "true" : "false";
  return Text();
}

PayCenterRequest::PayCenterRequest(PayCenterHttpManager* client, delegate_OnResult onResult)
    : ServerCall(NetWork::kPayCenterCall, "Fail"), client(client), OnResult(std::move(onResult)) {
  const PayCenterHttpManager* manager = client;
  AddParam("nonce", CreateNoncestr());
  AddParam("app_key", manager ? manager->Settings().payCenterAppKey : std::string());
  AddParam("app_user_id", manager ? manager->Settings().userId : 0);
}

void PayCenterRequest::AddParam(std::string key, PayValue value) {
  Params.push_back({std::move(key), std::move(value)});
}

std::string PayCenterRequest::CreateNoncestr() {
  const std::string_view table(nonceChars);
  std::string nonce;
  nonce.reserve(16);
  // The table has 36 characters, so the drawn index runs from 0 to 35.
  for (int i = 0; i < 16; ++i) nonce.push_back(table[engine::crypto::RandomBelow(static_cast<uint32_t>(table.size()))]);
  return nonce;
}

void PayCenterRequest::AutoTimestampParam() {
  const PayCenterHttpManager* manager = client.get();
  const int now = manager && manager->serverTime ? manager->serverTime->SignedSecondsInt32() : 0;
  for (PayParam& p : Params) {
    if (p.key == "timestamp") {
      p.value = now;
      return;
    }
  }
  AddParam("timestamp", now);
}

void PayCenterRequest::SortParams(std::vector<PayParam>& params) { NetWork::param_list::SortByKey(params); }

// The list must already be sorted, as this method keeps the order it is given. A single entry "a"
// = "1" with secret "s" gives "YQ==MQ==&s". Entries with an empty key or a null value are left
// out, but an empty string value still adds its key and the "&".
std::string PayCenterRequest::SignedText(const std::vector<PayParam>& sorted, std::string_view secret) {
  std::string text;
  for (const PayParam& p : sorted) {
    if (p.key.empty() || p.value.IsNull()) continue;
    text += engine::crypto::Base64Encode(p.key);
    text += engine::crypto::Base64Encode(p.value.Text());
    text += '&';
  }
  text.append(secret);
  return text;
}

std::string PayCenterRequest::AppSecret() const {
  const PayCenterHttpManager* manager = client.get();
  return manager ? manager->Settings().payCenterAppSecret : std::string();
}

void PayCenterRequest::GenSignature() {
  // This reorders Params itself, not a copy, so any encoding after the first signing starts from
  // the sorted list.
  SortParams(Params);
  signature = GetMD5x2(SignedText(Params, AppSecret()));
  engine::Log::Info("<color=purple>【PayCenterRequest " + api + "】</color> signatured=" + signature);
}

std::string PayCenterRequest::GetMD5x2(std::string_view text) { return engine::crypto::Md5Hex(text, false); }
std::string PayCenterRequest::GetMD5X2(std::string_view text) { return engine::crypto::Md5Hex(text, true); }
std::string PayCenterRequest::Hash(std::string_view text) { return engine::crypto::Sha1Hex(text, true); }

std::string PayCenterRequest::GenGetParams() {
  AutoTimestampParam();
  GenSignature();
  // Signing comes first here because the query needs the finished signature, and it also leaves
  // Params sorted for the query.
  return NetWork::param_list::Query(SignatureName, signature, Params);
}

void PayCenterRequest::SetRequestFields(engine::http::Request& request) {
  AutoTimestampParam();
  NetWork::param_list::ForEachSendable(Params, "HttpRequest WWWForm 错误 api=" + api,
                                       [&](const PayParam& p) { request.AddField(p.key, p.value.Text()); });
  // The signature is a field of its own and never enters Params; otherwise the next attempt would
  // sign the previous signature too.
  GenSignature();
  request.AddField(SignatureName, signature);
}

std::string PayCenterRequest::GenPostJsonData() {
  AutoTimestampParam();
  // Written member by member, so that each number goes in the very text that is signed.
  std::string body = "{";
  auto member = [&](const std::string& key, const std::string& valueText) {
    // The body is longer than the opening "{" once a member has been written, so the first member
    // gets no comma.
    if (body.size() > 1) body += ',';
    body += engine::json::Dump(engine::json::Value(key));
    body += ':';
    body += valueText;
  };
  NetWork::param_list::ForEachSendable(Params, "PayCenterRequest GenPostData 错误 api=" + api,
                                       [&](const PayParam& p) { member(p.key, p.value.JsonText()); });
  GenSignature();
  member(SignatureName, engine::json::Dump(engine::json::Value(signature)));
  return body + "}";
}

std::vector<uint8_t> PayCenterRequest::GenPostByteData() {
  std::string text = GenPostJsonData();
  return {text.begin(), text.end()};
}

std::optional<std::string> PayCenterRequest::Refusal() const {
  if (std::optional<std::string> path = ServerCall::Refusal()) return path;
  // Checked before sending because Text() would turn such a number into "" and JsonText() would
  // leave a member without a value.
  for (const PayParam& p : Params) {
    if (!p.value.HasText()) return "the number of \"" + p.key + "\" has no plain decimal text";
  }
  return std::nullopt;
}

// The flag passed to SendTo selects GET: false here, true in Get().
void PayCenterRequest::Post() { SendTo<PayCenterRequest>(client.get(), false); }

void PayCenterRequest::Get() { SendTo<PayCenterRequest>(client.get(), true); }

}  // namespace NetWorkPayC
