#include "net/ChargeApi.h"

#include "net/ApiNames.h"
#include "net/ApiPath.h"
#include "util/HelperFuncs.h"

namespace NetWork {

ChargeChannelRequest::ChargeChannelRequest(HttpManager* client, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::ChargeChannel);
}

ChargeMallRequest::ChargeMallRequest(HttpManager* client, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::ChargeMall);
}

ChargeCreateRequest::ChargeCreateRequest(HttpManager* client, const OptionalText& method, OptionalText channel,
                                         int charge_id, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(kApiPrefix);
  api += method.value_or(std::string());
  AddParam("name", std::move(channel));
  AddParam("charge_id", charge_id);
}

std::optional<std::string> ChargeCreateRequest::Refusal() const {
  // The stored api is judged rather than the constructor argument, so the check covers the path as
  // it stands now. An api without the prefix goes straight to the base check.
  if (api.starts_with(kApiPrefix)) {
    const std::string_view method = std::string_view(api).substr(kApiPrefix.size());
    // An empty method passes on to the base check, while "card/1" is refused because the slash
    // makes it two segments.
    if (!method.empty() && !api_path::IsSegment(method)) {
      // At most 200 characters are quoted, so a very long argument can't swell the message; substr
      // takes a shorter method whole.
      return "the payment method \"" + std::string(method.substr(0, 200)) + "\" is not one segment of a-z, 0-9 and _";
    }
  }
  return HttpRequest::Refusal();
}

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(HttpManager* client, OptionalText order_id,
                                                       const OptionalText& end_url, const OptionalText& url_params,
                                                       delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::ChargeWebviewCommit);
  AddParam("order_id", std::move(order_id));
  if (end_url && !end_url->empty()) AddParam("end_url", *end_url);
  if (url_params && !url_params->empty()) AddParam("url_params", *url_params);
}

ChargeCreateCreditRequest::ChargeCreateCreditRequest(HttpManager* client, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::ChargeCreateCredit);
}

ChargeRecommendChannelRequest::ChargeRecommendChannelRequest(HttpManager* client, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::ChargeRecommendChannel);
}

ChargeFormCommitRequest::ChargeFormCommitRequest(HttpManager* client, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::ChargeFormCommit);
}

ChargeChannelPayCRequest::ChargeChannelPayCRequest(HttpManager* client, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::PaymentUserChannel);
}

CraeteOrderPayCRequest::CraeteOrderPayCRequest(HttpManager* client, OptionalText name, int charge_id,
                                               int use_channel_recommend, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::PaymentOrder);
  AddParam("name", std::move(name));
  AddParam("charge_id", charge_id);
  AddParam("use_channel_recommend", use_channel_recommend);
  AddParam("session_id", HelperFuncs::CreateRandomIds(32));
}

QueryOrderPayCRequest::QueryOrderPayCRequest(HttpManager* client, OptionalText app_order_id, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::PaymentQuery);
  AddParam("app_order_id", std::move(app_order_id));
}

KYCTokenRequest::KYCTokenRequest(HttpManager* client, OptionalText kycLevel, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::KycToken);
  AddParam("kyc_level", std::move(kycLevel));
}

KYCCompleteRequest::KYCCompleteRequest(HttpManager* client, OptionalText kycLevel, int authType,
                                       delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::KycSubmit);
  AddParam("kyc_level", std::move(kycLevel));
  AddParam("kyc_type", authType);
}

KYCOptionalInfoRequest::KYCOptionalInfoRequest(HttpManager* client, OptionalText kycLevel, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::KycInfo);
  AddParam("kyc_level", std::move(kycLevel));
}

KYCOptionalGetRewardRequest::KYCOptionalGetRewardRequest(HttpManager* client, OptionalText kycLevel,
                                                         delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::KycReward);
  AddParam("kyc_level", std::move(kycLevel));
}

KYCStatusRequest::KYCStatusRequest(HttpManager* client, OptionalText kycLevel, delegate_OnResult onResult)
    : HttpRequest(client, std::move(onResult)) {
  ForApi(ApiName::KycStatus);
  AddParam("kyc_level", std::move(kycLevel));
}

}  // namespace NetWork
