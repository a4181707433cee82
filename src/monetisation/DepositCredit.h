#pragma once

#include <functional>

#include "monetisation/FunctionDefine.h"
#include "monetisation/PaymentContext.h"
#include "net/ChargeMallResponse.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

// The game's answer to the hub's charge results. A payment screen raises the success inside
// the order book's credit of the order its answer names (CreditPaidOrder), and only then are
// gems added, once: a success raised outside such a credit adds nothing. A failure marks the
// checkout's order as reported, so that the recovery of pending orders (which the hub wakes)
// does not report it again.
class DepositCredit final : public engine::Component {
 public:
  // The hub whose results it hears and the order book whose credits it checks.
  const PaymentContext* payments = &kNoPayments;
  // Adds the gems of a product (GameManager::BuySuccesss).
  std::function<void(int product)> grant;

  void Start() override;
  void OnDestroy() override;

  void OnChargeSuccess(const ChargeMallResponse::Commodity& commodity);
  void OnChargeFailed(const ChargeMallResponse::Commodity& commodity);

 private:
  void SubscribeCharges();
  void UnsubscribeCharges();

  // The hub it listens to, which the scene's teardown may destroy first.
  engine::Ref<FunctionDefine> subscribed_;
};
