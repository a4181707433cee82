#pragma once

#include <memory>
#include <optional>
#include <string>

#include "monetisation/DepositChargeData.h"
#include "monetisation/NoticeInputField.h"
#include "monetisation/PaymentContext.h"
#include "net/ChargeMallResponse.h"
#include "net/paycenter/PayCenterResponse.h"
#include "util/InstanceMonoBase.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

// The card payment dialog, opened from the deposit dialog's card channel. Its six fields
// (number, expiry, CVC, first and last name, e-mail) are checked every frame and its confirm
// button works only while all six hold; confirming launches a card charge at the pay center
// and follows the step it answers: the checkout page, the external browser (asked about when
// the app comes back), an order query at once, or a refusal. Closing it reopens the deposit
// dialog, except after a paid order.
//
// What is typed never leaves the fields but in the launch itself: it is not logged, not shown
// in an error and not stored.
class CreditCardUI final : public InstanceMonoBase<CreditCardUI> {
 public:
  using Commodity = ChargeMallResponse::Commodity;

  static constexpr const char* kWaitName = "CreditCardUI";
  static constexpr const char* kFailed = "<color=#00FFDFFF>Failed</color>";
  static constexpr const char* kBackToDeposit = "DepositInfoUI";
  static constexpr const char* channel_key_credit_card = "credit_card";

  std::unique_ptr<NoticeInputField> if_cardnumber;
  std::unique_ptr<NoticeInputField> if_carddate;
  std::unique_ptr<NoticeInputField> if_cardcvc;
  std::unique_ptr<NoticeInputField> if_firstname;
  std::unique_ptr<NoticeInputField> if_lastname;
  std::unique_ptr<NoticeInputField> if_email;
  engine::ScrollRect* scrollRect = nullptr;
  float srcContentHeight = 0;
  engine::Button* btn_confirm = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::GameObject* gob_ClickCVC = nullptr;
  engine::RectTransform* tf_floatCVC = nullptr;

  // The charge goes on in the external browser; the order is asked about on the way back.
  bool IsBrowserMode = false;
  // Fields valid in the current frame, 0 to 6.
  int checkCount = 0;
  // kBackToDeposit while closing should reopen the deposit dialog.
  std::string backShowUI;
  Commodity commodity;
  std::optional<NetWorkPayC::LaunchCreditCardResponse> launchCreditCardPayResponse;

  // Sent as the launch's "callback_url"; configuration.
  std::string callbackUrl = "http://";
  // The hub, the pay center, the order book (where launched orders are written before the
  // player is sent to pay), the checkout, and the deposit dialog that closing reopens.
  const PaymentContext* payments = &kNoPayments;

  void Show(const Commodity& shown);
  // Closes without reopening the deposit dialog (after a paid card order).
  void CloseUI();
  void ClosePanel();
  void OnCloseBtn();
  bool IsShown() const;
  void OnRefreshUI();

  void OnConfirm();
  void OnConfirm_PayC();
  void ConfirmCommit_PayC(const std::string& order_no);
  void ConfirmResult_PayC(const NetWorkPayC::QueryOrderResponse& response);

  void ShowFloatCVC();
  void HideFloatCVC();

  // The card launch of the product on sale.
  DepositChargeData CardChargeData() const;

  void Update() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnInstanceAwake() override;
  void OnEnable() override;

 private:
  void OnLaunchAnswer(const DepositChargeData& chargeData, const std::string& text);
  void OpenCheckout(const DepositChargeData& chargeData, const NetWorkPayC::LaunchCreditCardResponse::Data& data);
  void ReportFailed(bool raiseFailure);
  // The launch of `chargeData` was answered with the pay center's order number.
  void Launched(const DepositChargeData& chargeData, const std::string& order_no);
  // The CVC help bubble's shrink, then both parts hidden.
  void ShrinkFloatCVC(float delay);
  void StopFloatCVC();
};
