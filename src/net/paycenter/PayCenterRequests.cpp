#include "net/paycenter/PayCenterRequests.h"

#include "net/ApiNames.h"
#include "net/paycenter/PayCenterHttpManager.h"

namespace NetWorkPayC {

LaunchPaypalRequest::LaunchPaypalRequest(PayCenterHttpManager* client, delegate_OnResult onResult)
    : PayCenterRequest(client, std::move(onResult)) {
  ForApi(ApiName::PaymentsPaypal);
}

LaunchCreditCardRequest::LaunchCreditCardRequest(PayCenterHttpManager* client, delegate_OnResult onResult)
    : PayCenterRequest(client, std::move(onResult)) {
  ForApi(ApiName::PaymentsCreditCard);
}

GetMerchantRequest::GetMerchantRequest(PayCenterHttpManager* client, std::optional<std::string> group,
                                       delegate_OnResult onResult)
    : PayCenterRequest(client, std::move(onResult)) {
  ForApi(ApiName::PayMerchant);
  const PayCenterHttpManager* manager = client;
  AddParam("group", std::move(group));
  AddParam("version", manager ? manager->Settings().buildCode : std::string());
}

LaunchApplePayRequest::LaunchApplePayRequest(PayCenterHttpManager* client, delegate_OnResult onResult)
    : PayCenterRequest(client, std::move(onResult)) {
  ForApi(ApiName::PaymentsApplePay);
}

QueryOrderRequest::QueryOrderRequest(PayCenterHttpManager* client, std::optional<std::string> order_no,
                                     delegate_OnResult onResult)
    : PayCenterRequest(client, std::move(onResult)) {
  ForApi(ApiName::ClientOrdersQuery);
  AddParam("order_no", std::move(order_no));
}

}  // namespace NetWorkPayC
