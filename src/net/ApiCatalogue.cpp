#include "net/ApiCatalogue.h"

#include <functional>

#include "net/ChargeResponses.h"
#include "net/ResponseParser.h"
#include "net/paycenter/PayCenterResponse.h"
#include "util/JsonHelper.h"

namespace {

using Reparse = std::function<std::string(std::string_view)>;

struct Entry {
  const char* api;
  void (*registerParser)(const char* api);  // null for pay-center APIs
  Reparse reparse;
};

template <class T>
Entry GameServer(const char* api) {
  return {api, [](const char* a) { ResponseParser::Register<T>(a); },
          [](std::string_view text) { return JsonHelper::ToJson(JsonHelper::ToObject<T>(text)); }};
}

template <class T>
Entry PayCenter(const char* api) {
  return {api, nullptr, [](std::string_view text) { return JsonHelper::ToJson(NetWorkPayC::PayCenterResponse::ToObject<T>(text)); }};
}

const std::vector<Entry>& Catalogue() {
  using namespace NetWorkPayC;
  static const std::vector<Entry> entries = {
      GameServer<ChargeChannelResponse>("charge/channel"),
      GameServer<ChargeMallResponse>("charge/mall"),
      // The deposit flow's PayPal launch names no method; "paypal" is the named form.
      GameServer<ChargeCreateResponse>("charge/create/"),
      GameServer<ChargeCreateResponse>("charge/create/paypal"),
      GameServer<ChargeWebviewCommitResponse>("charge/webview/commit"),
      GameServer<ChargeCreateCreditResponse>("charge/create/credit_card"),
      GameServer<ChargeRecommendChannelResponse>("charge/recommend/channel"),
      GameServer<ChargeFormCommitResponse>("charge/form/commit"),
      GameServer<ChargeChannelPayCResponse>("payment/user/channel"),
      GameServer<CraeteOrderPayCResponse>("payment/order"),
      GameServer<QueryOrderPayCResponse>("payment/query"),
      GameServer<KYCTokenResponse>("kyc/token"),
      GameServer<KYCCompleteResponse>("kyc/submit"),
      GameServer<KYCOptionalInfoResponse>("kyc/info"),
      GameServer<KYCOptionalGetRewardResponse>("kyc/reward"),
      GameServer<KYCStatusResponse>("kyc/status"),
      PayCenter<LaunchPaypalResponse>("payments/paypal"),
      PayCenter<LaunchCreditCardResponse>("payments/credit_card"),
      PayCenter<GetMerchantResponse>("pay/merchant"),
      PayCenter<LaunchApplePayResponse>("payments/apple_pay"),
      PayCenter<QueryOrderResponse>("client/orders/query"),
  };
  return entries;
}

}  // namespace

void RegisterGameServerParsers() {
  for (const Entry& entry : Catalogue()) {
    if (entry.registerParser) entry.registerParser(entry.api);
  }
}

std::vector<std::string> KnownApis() {
  std::vector<std::string> apis;
  for (const Entry& entry : Catalogue()) apis.emplace_back(entry.api);
  return apis;
}

std::optional<std::string> ReparseAnswer(std::string_view api, std::string_view text) {
  for (const Entry& entry : Catalogue()) {
    if (api == entry.api) return entry.reparse(text);
  }
  // A charge launch for any other method answers like the PayPal one.
  if (api.starts_with("charge/create/")) return Catalogue()[2].reparse(text);
  return std::nullopt;
}
