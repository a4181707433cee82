#include "net/ApiCatalogue.h"

#include <functional>

#include "net/ApiNames.h"
#include "net/ChargeResponses.h"
#include "net/ResponseParser.h"
#include "net/paycenter/PayCenterResponse.h"
#include "util/JsonHelper.h"

namespace {

using Reparse = std::function<std::string(std::string_view)>;

struct Entry {
  std::string_view api;
  void (*registerParser)(ResponseParser& parsers, std::string_view api);  // null for pay-center APIs
  Reparse reparse;
};

template <class T>
Entry GameServer(std::string_view api) {
  return {api, [](ResponseParser& parsers, std::string_view a) { parsers.Register<T>(std::string(a)); },
          [](std::string_view text) { return JsonHelper::ToJson(JsonHelper::ToObject<T>(text)); }};
}

template <class T>
Entry PayCenter(std::string_view api) {
  return {api, nullptr,
          [](std::string_view text) { return JsonHelper::ToJson(NetWorkPayC::PayCenterResponse::ToObject<T>(text)); }};
}

const std::vector<Entry>& Catalogue() {
  using namespace NetWorkPayC;
  static const std::vector<Entry> entries = {
      GameServer<ChargeChannelResponse>(ApiName::ChargeChannel),
      GameServer<ChargeMallResponse>(ApiName::ChargeMall),
      // The deposit flow's PayPal launch names no method; "paypal" is the named form.
      GameServer<ChargeCreateResponse>(ApiName::ChargeCreatePrefix),
      GameServer<ChargeCreateResponse>(ApiName::ChargeCreatePaypal),
      GameServer<ChargeWebviewCommitResponse>(ApiName::ChargeWebviewCommit),
      GameServer<ChargeCreateCreditResponse>(ApiName::ChargeCreateCredit),
      GameServer<ChargeRecommendChannelResponse>(ApiName::ChargeRecommendChannel),
      GameServer<ChargeFormCommitResponse>(ApiName::ChargeFormCommit),
      GameServer<ChargeChannelPayCResponse>(ApiName::PaymentUserChannel),
      GameServer<CraeteOrderPayCResponse>(ApiName::PaymentOrder),
      GameServer<QueryOrderPayCResponse>(ApiName::PaymentQuery),
      GameServer<KYCTokenResponse>(ApiName::KycToken),
      GameServer<KYCCompleteResponse>(ApiName::KycSubmit),
      GameServer<KYCOptionalInfoResponse>(ApiName::KycInfo),
      GameServer<KYCOptionalGetRewardResponse>(ApiName::KycReward),
      GameServer<KYCStatusResponse>(ApiName::KycStatus),
      PayCenter<LaunchPaypalResponse>(ApiName::PaymentsPaypal),
      PayCenter<LaunchCreditCardResponse>(ApiName::PaymentsCreditCard),
      PayCenter<GetMerchantResponse>(ApiName::PayMerchant),
      PayCenter<LaunchApplePayResponse>(ApiName::PaymentsApplePay),
      PayCenter<QueryOrderResponse>(ApiName::ClientOrdersQuery),
  };
  return entries;
}

// The entry of `api` by its name; null when the API has no typed record.
const Entry* Find(std::string_view api) {
  for (const Entry& entry : Catalogue()) {
    if (entry.api == api) return &entry;
  }
  return nullptr;
}

}  // namespace

void RegisterGameServerParsers(ResponseParser& parsers) {
  for (const Entry& entry : Catalogue()) {
    if (entry.registerParser) entry.registerParser(parsers, entry.api);
  }
  // Any payment method may be named; its launch is answered like the one that names none,
  // unless the API has a record of its own ("charge/create/credit_card").
  parsers.RegisterFamily<ChargeCreateResponse>(std::string(ApiName::ChargeCreatePrefix));
}

std::vector<std::string> KnownApis() {
  std::vector<std::string> apis;
  for (const Entry& entry : Catalogue()) apis.emplace_back(entry.api);
  return apis;
}

std::optional<std::string> ReparseAnswer(std::string_view api, std::string_view text) {
  const Entry* entry = Find(api);
  // A charge launch for any other method answers like the one that names none.
  if (!entry && api.starts_with(ApiName::ChargeCreatePrefix)) entry = Find(ApiName::ChargeCreatePrefix);
  if (!entry) return std::nullopt;
  return entry->reparse(text);
}
