/*
 * Guards both ends of a payment, recording a launch before it is sent and raising the hub's
 * success event from within the order's credit.
 */
#include "monetisation/DepositSteps.h"

#include "monetisation/FunctionDefine.h"
#include "net/CallRunner.h"
#include "util/DebugLog.h"

bool WriteLaunch(DepositOrders* orders, const NetWork::CallRunner* client, const std::string& api,
                 const DepositChargeData& chargeData, bool payCenter) {
  if (client && client->uniqueAPIs.contains(api)) {
    DebugLog::Log("deposit order " + chargeData.app_order_id + " not launched: a launch of " + api + " is still out");
    return false;
  }
  // Without an order book the launch may go out, but no record of it is kept.
  return !orders || orders->Intend(chargeData, payCenter);
}

void CreditPaidOrder(const PaymentContext& payments, const DepositOrders::Named& named,
                     const ChargeMallResponse::Commodity& shown) {
  FunctionDefine* hub = payments.hub;
  if (!hub || !payments.orders) return;
  payments.orders->Credit(named, [&](const DepositOrders::Order& order) {
    ChargeMallResponse::Commodity paid = shown;
    // With product 3 on screen and an order for product 5, the hub gets a blank commodity holding
    // only id 5 and the order's amount.
    if (paid.id != order.product) {
      paid = ChargeMallResponse::Commodity{};
      paid.id = order.product;
      paid.amount = order.amount;
    }
    hub->OnChargeSucc(paid);
  });
}
