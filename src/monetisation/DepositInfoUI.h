#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monetisation/DepositChargeData.h"
#include "monetisation/PaymentContext.h"
#include "net/ChargeMallResponse.h"
#include "net/ChargeResponses.h"
#include "platform/engine/Object.h"
#include "util/InstanceMonoBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace NetWorkPayC {
class QueryOrderResponse;
}

class ServerTimeTool;

// The deposit dialog: the price of the product on sale and its two channels. PayPal goes
// through the pay center or the game server (FunctionDefine::isPayCenter) and on to the
// checkout page; credit card hands over to the card dialog. It stays open after a failed
// attempt, for another try.
class DepositInfoUI final : public InstanceMonoBase<DepositInfoUI> {
 public:
  using Commodity = ChargeMallResponse::Commodity;

  static constexpr const char* channel_key_paypal = "paypal";
  static constexpr const char* channel_key_credit_card = "credit_card";
  static constexpr const char* SupportEmailBody =
      "{0}\n------------------------------\nPlease tell us how can we help you:\n";
  static constexpr const char* kWaitName = "DepositInfoUI";
  static constexpr const char* kFailed = "<color=#00FFDFFF>Failed</color>";

  engine::Text* text_amount = nullptr;
  engine::Button* OnPaypal = nullptr;
  engine::Button* OnCredit = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::Button* contactUsBtn = nullptr;
  Commodity commodity;
  // The last game-server charge answer of this dialog.
  std::shared_ptr<ChargeCreateResponse> chargeCreateResponse;

  // The hub, the clients, the order book (where launched orders are written before the
  // player is sent to pay) and the card dialog and checkout it hands over to.
  const PaymentContext* payments = &kNoPayments;
  // The game clock (for the risk window).
  const ServerTimeTool* serverTime = nullptr;

  void Show(const Commodity& commodity);
  void CloseUI();
  bool IsShown() const;
  void SendServiceEmail();

  void OnRefreshUI();
  void OnCharge(const std::string& channel_key);
  void OnCloseBtn();
  void OnContactUsBtn();

  void OnPaypalCharge_BS(const DepositChargeData& chargeData);
  void LaunchPaypalCharge_PayC(const DepositChargeData& chargeData);
  void ConfirmCommitPaypalCharge_PayC(const std::string& order_no);
  void ConfirmResultPaypalCharge_PayC(const NetWorkPayC::QueryOrderResponse& response);

  // The PayPal launch of the product on sale.
  DepositChargeData PaypalChargeData() const;

 protected:
  void OnInstanceAwake() override;
  void OnEnable() override;

 private:
  // Opens the checkout page of a launched order.
  void OpenCheckout(const std::string& order_no, const std::string& order_id, const std::string& url, int charge_id,
                    const std::vector<std::string>& sub_string, const std::string& currency);
  // The launch of `chargeData` was answered with the server's order number.
  void Launched(const DepositChargeData& chargeData, const std::string& number);
  void ReportFailed(bool raiseFailure);
  // The game clock's Unix second.
  int Now() const;
};
