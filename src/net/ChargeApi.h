#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/ApiNames.h"
#include "net/HttpRequest.h"

// The game server's charge and KYC calls. Every constructor takes the client first and the result callback last;
// text arguments left without a value (std::nullopt) are still appended as parameters and
// then skipped by the encoders. Records live in a std::shared_ptr.
namespace NetWork {

using OptionalText = std::optional<std::string>;

class ChargeChannelRequest : public HttpRequest {
 public:
  ChargeChannelRequest(HttpManager* client, delegate_OnResult OnResult);
};

class ChargeMallRequest : public HttpRequest {
 public:
  ChargeMallRequest(HttpManager* client, delegate_OnResult OnResult);
};

// "charge/create/" + method. The parser of its API is registered on construction.
class ChargeCreateRequest : public HttpRequest {
 public:
  ChargeCreateRequest(HttpManager* client, const OptionalText& _method, OptionalText _channel, int charge_id,
                      delegate_OnResult OnResult);

  static constexpr std::string_view kApiPrefix = ApiName::ChargeCreatePrefix;
  // A payment method is one segment of a-z, 0-9 and "_", or none; anything else would reach
  // another API or add a query.
  std::optional<std::string> Refusal() const override;
};

class ChargeWebviewCommitRequest : public HttpRequest {
 public:
  ChargeWebviewCommitRequest(HttpManager* client, OptionalText order_id, const OptionalText& end_url,
                             const OptionalText& url_params, delegate_OnResult OnResult);
};

class ChargeCreateCreditRequest : public HttpRequest {
 public:
  ChargeCreateCreditRequest(HttpManager* client, delegate_OnResult OnResult);
};

class ChargeRecommendChannelRequest : public HttpRequest {
 public:
  ChargeRecommendChannelRequest(HttpManager* client, delegate_OnResult OnResult);
};

class ChargeFormCommitRequest : public HttpRequest {
 public:
  ChargeFormCommitRequest(HttpManager* client, delegate_OnResult OnResult);
};

class ChargeChannelPayCRequest : public HttpRequest {
 public:
  ChargeChannelPayCRequest(HttpManager* client, delegate_OnResult OnResult);
};

class CraeteOrderPayCRequest : public HttpRequest {
 public:
  CraeteOrderPayCRequest(HttpManager* client, OptionalText name, int charge_id, int use_channel_recommend,
                         delegate_OnResult OnResult);
};

class QueryOrderPayCRequest : public HttpRequest {
 public:
  QueryOrderPayCRequest(HttpManager* client, OptionalText app_order_id, delegate_OnResult OnResult);
};

class KYCTokenRequest : public HttpRequest {
 public:
  KYCTokenRequest(HttpManager* client, OptionalText kycLevel, delegate_OnResult OnResult);
};

class KYCCompleteRequest : public HttpRequest {
 public:
  KYCCompleteRequest(HttpManager* client, OptionalText kycLevel, int authType, delegate_OnResult OnResult);
};

class KYCOptionalInfoRequest : public HttpRequest {
 public:
  KYCOptionalInfoRequest(HttpManager* client, OptionalText kycLevel, delegate_OnResult OnResult);
};

class KYCOptionalGetRewardRequest : public HttpRequest {
 public:
  KYCOptionalGetRewardRequest(HttpManager* client, OptionalText kycLevel, delegate_OnResult OnResult);
};

class KYCStatusRequest : public HttpRequest {
 public:
  KYCStatusRequest(HttpManager* client, OptionalText kycLevel, delegate_OnResult OnResult);
};

}  // namespace NetWork
