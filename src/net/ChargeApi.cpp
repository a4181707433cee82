/*
 * Each constructor here turns one charge, payment or KYC call into an HttpRequest: it hands the
 * callback to the base class, picks the api path, sets timeout and repeat values where the call
 * needs its own, and appends the parameters. HttpManager later reads api, repeat and
 * CallOnceWhenError when it handles the answer. ChargeCreateRequest alone builds its path from an
 * argument, so it overrides Refusal to check the result.
 */
#include "net/ChargeApi.h"

#include "net/ApiNames.h"
#include "net/ApiPath.h"
#include "util/HelperFuncs.h"

namespace NetWork {

ChargeChannelRequest::ChargeChannelRequest(delegate_OnResult onResult) : HttpRequest(std::move(onResult)) {
  api = ApiName::ChargeChannel;
}

ChargeMallRequest::ChargeMallRequest(delegate_OnResult onResult) : HttpRequest(std::move(onResult)) { api = ApiName::ChargeMall; }

ChargeCreateRequest::ChargeCreateRequest(const OptionalText& method, OptionalText channel, int charge_id,
                                         delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  // A missing method counts as an empty one and leaves the bare prefix; "card_1" gives
  // "charge/create/card_1".
  api = std::string(kApiPrefix) + method.value_or(std::string());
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

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(OptionalText order_id, const OptionalText& end_url,
                                                       const OptionalText& url_params, delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  api = ApiName::ChargeWebviewCommit;
  // With CallOnceWhenError set, HttpManager::DoResponse holds back the failure callback while
  // repeat is above 0.
  repeat = 5;
  repeatSpace = 0;
  timeout = 150;
  CallOnceWhenError = true;
  AddParam("order_id", std::move(order_id));
  // Absent and empty both leave the key out, whereas order_id is appended in either case.
  if (end_url && !end_url->empty()) AddParam("end_url", *end_url);
  if (url_params && !url_params->empty()) AddParam("url_params", *url_params);
}

ChargeCreateCreditRequest::ChargeCreateCreditRequest(delegate_OnResult onResult) : HttpRequest(std::move(onResult)) {
  api = ApiName::ChargeCreateCredit;
}

ChargeRecommendChannelRequest::ChargeRecommendChannelRequest(delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  api = ApiName::ChargeRecommendChannel;
}

ChargeFormCommitRequest::ChargeFormCommitRequest(delegate_OnResult onResult) : HttpRequest(std::move(onResult)) {
  api = ApiName::ChargeFormCommit;
  timeout = 150;
}

ChargeChannelPayCRequest::ChargeChannelPayCRequest(delegate_OnResult onResult) : HttpRequest(std::move(onResult)) {
  api = ApiName::PaymentUserChannel;
  timeout = 15;
}

CraeteOrderPayCRequest::CraeteOrderPayCRequest(OptionalText name, int charge_id, int use_channel_recommend,
                                               delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  api = ApiName::PaymentOrder;
  AddParam("name", std::move(name));
  AddParam("charge_id", charge_id);
  AddParam("use_channel_recommend", use_channel_recommend);
  // Drawn in the constructor, so two orders built from equal arguments each ask for their own id.
  AddParam("session_id", HelperFuncs::CreateRandomIds(32));
}

QueryOrderPayCRequest::QueryOrderPayCRequest(OptionalText app_order_id, delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  api = ApiName::PaymentQuery;
  repeat = 3;
  repeatSpace = 0;
  timeout = 60;
  CallOnceWhenError = true;
  AddParam("app_order_id", std::move(app_order_id));
}

KYCTokenRequest::KYCTokenRequest(OptionalText kycLevel, delegate_OnResult onResult) : HttpRequest(std::move(onResult)) {
  api = ApiName::KycToken;
  AddParam("kyc_level", std::move(kycLevel));
}

KYCCompleteRequest::KYCCompleteRequest(OptionalText kycLevel, int authType, delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  api = ApiName::KycSubmit;
  AddParam("kyc_level", std::move(kycLevel));
  AddParam("kyc_type", authType);
}

KYCOptionalInfoRequest::KYCOptionalInfoRequest(OptionalText kycLevel, delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  api = ApiName::KycInfo;
  AddParam("kyc_level", std::move(kycLevel));
}

KYCOptionalGetRewardRequest::KYCOptionalGetRewardRequest(OptionalText kycLevel, delegate_OnResult onResult)
    : HttpRequest(std::move(onResult)) {
  api = ApiName::KycReward;
  // CallOnceWhenError keeps the base's value here; DoResponse holds back failure callbacks only
  // where that flag is true.
  repeat = 3;
  repeatSpace = 1.0f;
  AddParam("kyc_level", std::move(kycLevel));
}

KYCStatusRequest::KYCStatusRequest(OptionalText kycLevel, delegate_OnResult onResult) : HttpRequest(std::move(onResult)) {
  api = ApiName::KycStatus;
  AddParam("kyc_level", std::move(kycLevel));
}

}  // namespace NetWork
