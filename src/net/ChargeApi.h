#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/ApiNames.h"
#include "net/HttpRequest.h"

// The game server's charge and KYC calls. Every constructor takes the result callback last;
// text arguments left without a value (std::nullopt) are still appended as parameters and
// then skipped by the encoders. Records live in a std::shared_ptr.
namespace NetWork {

using OptionalText = std::optional<std::string>;

class ChargeChannelRequest : public HttpRequest {
 public:
  explicit ChargeChannelRequest(delegate_OnResult OnResult);
};

class ChargeMallRequest : public HttpRequest {
 public:
  explicit ChargeMallRequest(delegate_OnResult OnResult);
};

// "charge/create/" + method. The parser of its API is registered on construction.
class ChargeCreateRequest : public HttpRequest {
 public:
  ChargeCreateRequest(const OptionalText& _method, OptionalText _channel, int charge_id, delegate_OnResult OnResult);

  static constexpr std::string_view kApiPrefix = ApiName::ChargeCreatePrefix;
  // A payment method is one segment of a-z, 0-9 and "_", or none; anything else would reach
  // another API or add a query.
  std::optional<std::string> Refusal() const override;
};

class ChargeWebviewCommitRequest : public HttpRequest {
 public:
  ChargeWebviewCommitRequest(OptionalText order_id, const OptionalText& end_url, const OptionalText& url_params,
                             delegate_OnResult OnResult);
};

class ChargeCreateCreditRequest : public HttpRequest {
 public:
  explicit ChargeCreateCreditRequest(delegate_OnResult OnResult);
};

class ChargeRecommendChannelRequest : public HttpRequest {
 public:
  explicit ChargeRecommendChannelRequest(delegate_OnResult OnResult);
};

class ChargeFormCommitRequest : public HttpRequest {
 public:
  explicit ChargeFormCommitRequest(delegate_OnResult OnResult);
};

class ChargeChannelPayCRequest : public HttpRequest {
 public:
  explicit ChargeChannelPayCRequest(delegate_OnResult OnResult);
};

class CraeteOrderPayCRequest : public HttpRequest {
 public:
  CraeteOrderPayCRequest(OptionalText name, int charge_id, int use_channel_recommend, delegate_OnResult OnResult);
};

class QueryOrderPayCRequest : public HttpRequest {
 public:
  QueryOrderPayCRequest(OptionalText app_order_id, delegate_OnResult OnResult);
};

class KYCTokenRequest : public HttpRequest {
 public:
  KYCTokenRequest(OptionalText kycLevel, delegate_OnResult OnResult);
};

class KYCCompleteRequest : public HttpRequest {
 public:
  KYCCompleteRequest(OptionalText kycLevel, int authType, delegate_OnResult OnResult);
};

class KYCOptionalInfoRequest : public HttpRequest {
 public:
  KYCOptionalInfoRequest(OptionalText kycLevel, delegate_OnResult OnResult);
};

class KYCOptionalGetRewardRequest : public HttpRequest {
 public:
  KYCOptionalGetRewardRequest(OptionalText kycLevel, delegate_OnResult OnResult);
};

class KYCStatusRequest : public HttpRequest {
 public:
  KYCStatusRequest(OptionalText kycLevel, delegate_OnResult OnResult);
};

}  // namespace NetWork
