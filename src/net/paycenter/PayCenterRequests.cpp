/*
 * Sets up the pay center's concrete calls, each fixing its API path and retry settings on top of
 * the common parameters added by the base constructor. Callers may add further parameters before
 * sending; the order doesn't matter to the signature, which sorts by key.
 */
#include "net/paycenter/PayCenterRequests.h"

#include "net/ApiNames.h"
#include "net/paycenter/PayCenterHttpManager.h"

namespace NetWorkPayC {

LaunchPaypalRequest::LaunchPaypalRequest(delegate_OnResult onResult) : PayCenterRequest(std::move(onResult)) {
  api = ApiName::PaymentsPaypal;
  repeat = 5;
  repeatSpace = 1.0f;
}

LaunchCreditCardRequest::LaunchCreditCardRequest(delegate_OnResult onResult) : PayCenterRequest(std::move(onResult)) {
  api = ApiName::PaymentsCreditCard;
  repeat = 5;
  repeatSpace = 1.0f;
}

GetMerchantRequest::GetMerchantRequest(std::optional<std::string> group, delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  api = ApiName::PayMerchant;
  repeat = 5;
  repeatSpace = 1.0f;
  const PayCenterHttpManager* manager = PayCenterHttpManager::Instance();
  AddParam("group", std::move(group));
  // Without a live manager the version is an empty string, not null, so it still counts as a value
  // when signing.
  AddParam("version", manager ? manager->Settings().buildCode : std::string());
}

LaunchApplePayRequest::LaunchApplePayRequest(delegate_OnResult onResult) : PayCenterRequest(std::move(onResult)) {
  api = ApiName::PaymentsApplePay;
  repeat = 5;
  repeatSpace = 1.0f;
}

QueryOrderRequest::QueryOrderRequest(std::optional<std::string> order_no, delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  api = ApiName::ClientOrdersQuery;
  repeat = 5;
  // Order queries wait 2 seconds between attempts instead of 1, and their timeout of 60 replaces
  // the default of 30.
  repeatSpace = 2.0f;
  timeout = 60;
  AddParam("order_no", std::move(order_no));
}

}  // namespace NetWorkPayC
