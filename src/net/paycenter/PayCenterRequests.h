#pragma once

#include <optional>
#include <string>

#include "net/paycenter/PayCenterRequest.h"

// The pay center's calls. Every constructor takes the client first and the result callback last.
namespace NetWorkPayC {

// The caller adds app_order_id, amount, callback_url and currency.
class LaunchPaypalRequest : public PayCenterRequest {
 public:
  LaunchPaypalRequest(PayCenterHttpManager* client, delegate_OnResult OnResult);
};

// The caller adds the order and card parameters.
class LaunchCreditCardRequest : public PayCenterRequest {
 public:
  LaunchCreditCardRequest(PayCenterHttpManager* client, delegate_OnResult OnResult);
};

class GetMerchantRequest : public PayCenterRequest {
 public:
  GetMerchantRequest(PayCenterHttpManager* client, std::optional<std::string> _group, delegate_OnResult OnResult);
};

class LaunchApplePayRequest : public PayCenterRequest {
 public:
  LaunchApplePayRequest(PayCenterHttpManager* client, delegate_OnResult OnResult);
};

class QueryOrderRequest : public PayCenterRequest {
 public:
  QueryOrderRequest(PayCenterHttpManager* client, std::optional<std::string> order_no, delegate_OnResult OnResult);
};

}  // namespace NetWorkPayC
