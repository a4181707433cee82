#include "monetisation/DepositCredit.h"

#include <string>

#include "monetisation/DepositOrders.h"
#include "util/DebugLog.h"

void DepositCredit::Start() { SubscribeCharges(); }

void DepositCredit::OnDestroy() { UnsubscribeCharges(); }

void DepositCredit::SubscribeCharges() {
  // Unsubscribing first makes a repeated start harmless.
  UnsubscribeCharges();
  if (FunctionDefine* hub = payments->hub) {
    hub->chargeSuccessCallBackParams1.Subscribe(this, &DepositCredit::OnChargeSuccess);
    hub->chargeFailCallBackParams1.Subscribe(this, &DepositCredit::OnChargeFailed);
    subscribed_ = hub;
  }
}

void DepositCredit::UnsubscribeCharges() {
  if (FunctionDefine* hub = subscribed_.get()) {
    hub->chargeSuccessCallBackParams1.Unsubscribe(this, &DepositCredit::OnChargeSuccess);
    hub->chargeFailCallBackParams1.Unsubscribe(this, &DepositCredit::OnChargeFailed);
  }
  subscribed_.reset();
}

void DepositCredit::OnChargeSuccess(const ChargeMallResponse::Commodity& commodity) {
  DebugLog::Log("OnChargeSuccess commdityId = " + std::to_string(commodity.id));
  if (!grant) return;
  if (payments->orders && payments->orders->crediting() != commodity.id) {
    DebugLog::LogWarning("a charge success for product " + std::to_string(commodity.id) +
                         " names no order being credited; nothing credited");
    return;
  }
  grant(commodity.id);
}

void DepositCredit::OnChargeFailed(const ChargeMallResponse::Commodity& commodity) {
  DebugLog::Log("OnChargeFailed commdityId = " + std::to_string(commodity.id));
  // The player has been told; the recovery that closes the order later stays silent.
  if (payments->orders) payments->orders->CheckoutFailureReported();
}
