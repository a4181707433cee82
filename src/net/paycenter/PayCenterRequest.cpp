#include "net/paycenter/PayCenterRequest.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "monetisation/FunctionDefine.h"
#include "net/ParamList.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "util/HelperFuncs.h"
#include "util/ServerTimeTool.h"

namespace NetWorkPayC {

namespace {

template <class F>
std::string ShortestText(F value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The JSON number of a float is the double its text names, so body and signature agree.
double FloatAsDouble(float value) {
  std::string text = ShortestText(value);
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

}  // namespace

std::string PayValue::Text() const {
  struct {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(uint32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(uint64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return ShortestText(v); }
    std::string operator()(float v) const { return ShortestText(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
  } text;
  return std::visit(text, value_);
}

PayCenterRequest::PayCenterRequest(delegate_OnResult onResult) : OnResult(std::move(onResult)) {
  const FunctionDefine* config = FunctionDefine::Instance();
  AddParam("nonce", CreateNoncestr());
  AddParam("app_key", config ? config->payCenterAppKey : std::string());
  AddParam("app_user_id", HelperFuncs::GetUserId());
}

void PayCenterRequest::AddParam(std::string key, PayValue value) { Params.push_back({std::move(key), std::move(value)}); }

std::string PayCenterRequest::CreateNoncestr() {
  const std::string_view table(nonceChars);
  std::string nonce;
  nonce.reserve(16);
  for (int i = 0; i < 16; ++i) nonce.push_back(table[engine::crypto::RandomBelow(static_cast<uint32_t>(table.size()))]);
  return nonce;
}

void PayCenterRequest::AutoTimestampParam() {
  const int now = ServerTimeTool::ServerTimeSpanSecondsInt32();
  for (PayParam& p : Params) {
    if (p.key == "timestamp") {
      p.value = now;
      return;
    }
  }
  AddParam("timestamp", now);
}

void PayCenterRequest::SortParams(std::vector<PayParam>& params) { NetWork::param_list::SortByKey(params); }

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

std::string PayCenterRequest::AppSecret() {
  const FunctionDefine* config = FunctionDefine::Instance();
  return config ? config->payCenterAppSecret : std::string();
}

void PayCenterRequest::GenSignature() {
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
  return NetWork::param_list::Query(SignatureName, signature, Params);
}

void PayCenterRequest::SetRequestFields(engine::http::Request& request) {
  AutoTimestampParam();
  NetWork::param_list::ForEachSendable(Params, "HttpRequest WWWForm 错误 api=" + api,
                                       [&](const PayParam& p) { request.AddField(p.key, p.value.Text()); });
  GenSignature();
  request.AddField(SignatureName, signature);
}

std::string PayCenterRequest::GenPostJsonData() {
  AutoTimestampParam();
  engine::json::Value body = engine::json::Value::object();
  NetWork::param_list::ForEachSendable(Params, "PayCenterRequest GenPostData 错误 api=" + api, [&](const PayParam& p) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>) {
            body[p.key] = FloatAsDouble(v);
          } else if constexpr (!std::is_same_v<T, std::monostate>) {
            body[p.key] = v;
          }
        },
        p.value.value());
  });
  GenSignature();
  body[SignatureName] = signature;
  return engine::json::Dump(body);
}

std::vector<uint8_t> PayCenterRequest::GenPostByteData() {
  std::string text = GenPostJsonData();
  return {text.begin(), text.end()};
}

void PayCenterRequest::Post() {
  if (auto self = weak_from_this().lock()) {
    PayCenterHttpManager::Post(std::move(self));
  } else {
    engine::Log::Error("PayCenterRequest api=" + api + " is not held by a std::shared_ptr and cannot be sent");
  }
}

void PayCenterRequest::Get() {
  if (auto self = weak_from_this().lock()) {
    PayCenterHttpManager::Get(std::move(self));
  } else {
    engine::Log::Error("PayCenterRequest api=" + api + " is not held by a std::shared_ptr and cannot be sent");
  }
}

}  // namespace NetWorkPayC
