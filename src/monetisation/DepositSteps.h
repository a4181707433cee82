#pragma once
// What the payment screens do with the order book at the two ends of a payment: before a
// launch goes out, and when an answer reports an order paid.
#include <string>

#include "monetisation/DepositChargeData.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/PaymentContext.h"
#include "net/ChargeMallResponse.h"

namespace NetWork {
class CallRunner;
}

// Writes the order a launch of `api` through `client` is about to send, before it goes out.
// False, writing nothing and saying so in the log, when a call of that API is out already
// (the client would drop this launch) or the launch has no order id of its own; such a launch
// is not sent.
bool WriteLaunch(DepositOrders* orders, const NetWork::CallRunner* client, const std::string& api,
                 const DepositChargeData& chargeData, bool payCenter);

// Credits the order an answer reports paid, once: the hub's success event, on which the gems
// are added, is raised inside the order book's credit, with the product of the order the
// answer names, which a late answer may not share with the product on screen. An order that
// is unknown or settled already raises nothing.
void CreditPaidOrder(const PaymentContext& payments, const DepositOrders::Named& named,
                     const ChargeMallResponse::Commodity& shown);
