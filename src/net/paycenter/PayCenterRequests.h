#pragma once

#include <optional>
#include <string>

#include "net/paycenter/PayCenterRequest.h"

// The pay center's calls. Every constructor takes the result callback last.
namespace NetWorkPayC {

// The caller adds app_order_id, amount, callback_url and currency.
class LaunchPaypalRequest : public PayCenterRequest {
 public:
  explicit LaunchPaypalRequest(delegate_OnResult OnResult);
};

// The caller adds the order and card parameters.
class LaunchCreditCardRequest : public PayCenterRequest {
 public:
  explicit LaunchCreditCardRequest(delegate_OnResult OnResult);
};

class GetMerchantRequest : public PayCenterRequest {
 public:
  GetMerchantRequest(std::optional<std::string> _group, delegate_OnResult OnResult);
};

class LaunchApplePayRequest : public PayCenterRequest {
 public:
  explicit LaunchApplePayRequest(delegate_OnResult OnResult);
};

class QueryOrderRequest : public PayCenterRequest {
 public:
  QueryOrderRequest(std::optional<std::string> order_no, delegate_OnResult OnResult);
};

}  // namespace NetWorkPayC
