#include "monetisation/CreditCardUI.h"

#include "monetisation/WebViewCanvas.h"

#include "monetisation/DepositInfoUI.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/DepositSteps.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/OrderQuery.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "util/DebugLog.h"
#include "util/HelperFuncs.h"

namespace {

using NetWorkPayC::LaunchCreditCardResponse;
using NetWorkPayC::PayCenterResponse;
using NetWorkPayC::QueryOrderResponse;

// A null root, an unknown path and a missing component all give null, so lookups can be chained
// and tested once at the end.
template <class T>
T* Part(const engine::GameObject* root, std::string_view path) {
  engine::GameObject* found = root ? root->Find(path) : nullptr;
  return found ? found->GetComponent<T>() : nullptr;
}

void Bind(engine::Button* button, std::function<void()> press) {
  if (button) button->onClick.AddListener(std::move(press));
}

void SetActive(engine::GameObject* node, bool active) {
  if (node && node->activeSelf() != active) node->SetActive(active);
}

}  // namespace

void CreditCardUI::OnInstanceAwake() {
  engine::GameObject& root = gameObject();
  scrollRect = Part<engine::ScrollRect>(&root, "No_Main/ScrollView");
  if (auto* rect = scrollRect ? engine::RectTransform::Of(scrollRect->gameObject()) : nullptr) {
    srcContentHeight = rect->rect().height;
  }
  engine::GameObject* content = scrollRect && scrollRect->content() ? &scrollRect->content()->gameObject() : nullptr;
  // A missing node is logged and leaves its field null. Update then never counts that field, so
  // checkCount stays below 6 and the confirm button stays off.
  auto build = [content](const char* node, const char* title, NIFType kind) -> std::unique_ptr<NoticeInputField> {
    engine::GameObject* found = content ? content->Find(node) : nullptr;
    if (!found) {
      DebugLog::LogError(std::string("CreditCardUI: no field ") + node);
      return nullptr;
    }
    auto field = std::make_unique<NoticeInputField>(*found, title, kind);
    field->InputClearNotice = false;
    return field;
  };
  if_cardnumber = build("InputField_Number", "Card Number", NIFType::CardNumber);
  if_carddate = build("InputField_Date", "Vaild Thru", NIFType::CreditDate);
  if_cardcvc = build("InputField_CVC", "CVC", NIFType::CVC);
  if_firstname = build("InputField_First", "First Name", NIFType::EnName);
  if_lastname = build("InputField_Last", "Last Name", NIFType::EnName);
  if_email = build("InputField_Email", "Email", NIFType::Email);

  btn_confirm = Part<engine::Button>(&root, "No_Main/OnConfirm");
  closeBtn = Part<engine::Button>(&root, "No_Main/_OnClose_");
  Bind(btn_confirm, [this] { OnConfirm(); });
  Bind(closeBtn, [this] { OnCloseBtn(); });
  engine::GameObject* cvc = if_cardcvc ? if_cardcvc->gameObject() : nullptr;
  Bind(Part<engine::Button>(cvc, "Title/HelpBtn"), [this] { ShowFloatCVC(); });
  gob_ClickCVC = root.Find("ClickCVC");
  Bind(Part<engine::Button>(gob_ClickCVC, ""), [this] { HideFloatCVC(); });
  tf_floatCVC = Part<engine::RectTransform>(cvc, "FloatCVC");
  SetActive(gob_ClickCVC, false);
  if (tf_floatCVC) SetActive(&tf_floatCVC->gameObject(), false);
  // Hidden last, once the parts are found and bound; Show brings the dialog back.
  root.SetActive(false);
}

void CreditCardUI::OnEnable() { OnRefreshUI(); }

// Runs on each opening, so card data typed for one product is gone before the next one is shown.
void CreditCardUI::OnRefreshUI() {
  for (NoticeInputField* field : {if_cardnumber.get(), if_carddate.get(), if_cardcvc.get(), if_firstname.get(),
                                  if_lastname.get(), if_email.get()}) {
    if (field) field->SetValue("");
  }
  if (btn_confirm) SetActive(&btn_confirm->gameObject(), true);
}

void CreditCardUI::Show(const Commodity& shown) {
  // A browser trip left over from an earlier order must not make the next resume query that order.
  IsBrowserMode = false;
  commodity = shown;
  backShowUI = kBackToDeposit;
  // Activating a dialog that is already active does not enable it again, so it is refreshed by
  // hand here; a hidden one is refreshed through OnEnable.
  if (gameObject().activeSelf()) OnRefreshUI();
  gameObject().SetActive(true);
}

// With backShowUI emptied first, ClosePanel stops after hiding the dialog.
void CreditCardUI::CloseUI() {
  backShowUI.clear();
  ClosePanel();
}

void CreditCardUI::ClosePanel() {
  gameObject().SetActive(false);
  if (backShowUI.empty()) return;
  if (DepositInfoUI* deposit = payments->deposit) deposit->Show(commodity);
}

void CreditCardUI::OnCloseBtn() { ClosePanel(); }

bool CreditCardUI::IsShown() const { return gameObject().activeInHierarchy(); }

// Counts from zero each frame, so a field that stops being valid turns the button off again. An
// empty field has its notice cleared instead of being checked: it shows no error but does not
// count. With five valid fields and an empty e-mail, checkCount is 5 and the button is off.
void CreditCardUI::Update() {
  checkCount = 0;
  auto count = [this](NoticeInputField* field, bool (NoticeInputField::*check)(bool)) {
    if (!field) return;
    if (field->Value().empty()) {
      if (NoticePanel* notice = field->noticePanel()) notice->Clear();
    } else if ((field->*check)(true)) {
      ++checkCount;
    }
  };
  count(if_cardnumber.get(), &NoticeInputField::CheckCardNumber);
  count(if_carddate.get(), &NoticeInputField::CheckDateLen7);
  count(if_cardcvc.get(), &NoticeInputField::CheckCVC);
  count(if_firstname.get(), &NoticeInputField::CheckFirstName);
  count(if_lastname.get(), &NoticeInputField::CheckLastName);
  count(if_email.get(), &NoticeInputField::CheckEmail);
  if (btn_confirm) btn_confirm->SetInteractable(checkCount == 6);
}

void CreditCardUI::OnApplicationPause(bool paused) {
  // Acts only on a resume after a browser launch whose answer is still held.
  if (paused || !IsBrowserMode || !launchCreditCardPayResponse) return;
  // Cleared before the query, so one trip to the browser asks about the order once, however often
  // the app is paused later.
  IsBrowserMode = false;
  ConfirmCommit_PayC(launchCreditCardPayResponse->data.order_no);
}

void CreditCardUI::OnConfirm() { OnConfirm_PayC(); }

DepositChargeData CreditCardUI::CardChargeData() const {
  DepositChargeData data;
  data.name = channel_key_credit_card;
  if (payments->helperFuncs) {
    data.app_order_id = payments->helperFuncs->GenerateOrderId(FunctionDefine::UserIdOf(payments->hub));
  }
  data.amount = commodity.amount;
  data.call_back_url = callbackUrl;
  data.currency = "USD";
  data.charge_id = commodity.id;
  return data;
}

void CreditCardUI::OnConfirm_PayC() {
  // Only a dialog whose six fields all hold may launch (a scripted press included).
  if (checkCount != 6 || !if_cardnumber || !if_carddate || !if_cardcvc || !if_firstname || !if_lastname || !if_email) {
    return;
  }
  const DepositChargeData chargeData = CardChargeData();
  const std::string date = if_carddate->Value();
  const size_t slash = date.find('/');
  const std::string yearText = date.substr(slash + 1);
  engine::Ref<CreditCardUI> self(this);
  NetWorkPayC::PayCenterHttpManager* payCenter = payments->payCenter;
  auto request =
      std::make_shared<NetWorkPayC::LaunchCreditCardRequest>(payCenter, [self, chargeData](const std::string& text) {
        if (CreditCardUI* ui = self.get()) ui->OnLaunchAnswer(chargeData, text);
      });
  request->waitName = kWaitName;
  request->AddParam("app_order_id", chargeData.app_order_id);
  request->AddParam("amount", chargeData.amount);
  request->AddParam("callback_url", chargeData.call_back_url);
  request->AddParam("currency", chargeData.currency);
  request->AddParam("country", std::string("US"));
  request->AddParam("card_number", if_cardnumber->ToCardNumber());
  request->AddParam("cvc", if_cardcvc->Value());
  request->AddParam("year", date.size() == 5 ? "20" + yearText : yearText);
  request->AddParam("month", date.substr(0, slash));
  request->AddParam("first_name", if_firstname->Value());
  request->AddParam("last_name", if_lastname->Value());
  request->AddParam("email", if_email->Value());
  request->AddParam("white_list", std::string());
  if (WriteLaunch(payments->orders, payCenter, request->api, chargeData, true)) request->Post();
}

void CreditCardUI::OnLaunchAnswer(const DepositChargeData& chargeData, const std::string& text) {
  launchCreditCardPayResponse = PayCenterResponse::TryToObject<LaunchCreditCardResponse>(text, "OnConfirm_PayC");
  const std::optional<LaunchCreditCardResponse>& response = launchCreditCardPayResponse;
  if (!response || response->IsFailed()) {
    DebugLog::Log(std::string(DebugLog::DepositError) +
                  "OnConfirm_PayC: status=" + std::to_string(response ? response->Status() : -1) + " " +
                  (response ? response->ErrorString() : std::string()) + DebugLog::End);
    // Without an order number the order stays to be asked about by its own id.
    const std::string order_no = response ? response->data.order_no : std::string();
    Launched(chargeData, order_no);
    ConfirmCommit_PayC(order_no);
    return;
  }
  const LaunchCreditCardResponse::Data& data = response->data;
  DebugLog::Log(std::string(DebugLog::Deposit) + "OnConfirm_PayC.order_no => " + data.order_no + DebugLog::End);
  Launched(chargeData, data.order_no);
  if (data.step == "wait_form") {
    ReportFailed(true);
  } else if (data.step == "webview") {
    OpenCheckout(chargeData, data);
  } else if (data.step == "complete") {
    ConfirmCommit_PayC(data.order_no);
  } else if (data.step == "browser") {
    IsBrowserMode = true;
    if (auto* device = scene().GetSystem<engine::DeviceServices>()) device->OpenURL(data.url);
  }
}

void CreditCardUI::OpenCheckout(const DepositChargeData& chargeData, const LaunchCreditCardResponse::Data& data) {
  WebViewParams params;
  params.order_no = data.order_no;
  params.order_id = chargeData.app_order_id;
  params.url = data.url;
  params.charge_id = chargeData.charge_id;
  params.sub_string = data.monitor.sub_string;
  params.deposite_type = channel_key_credit_card;
  params.currency = chargeData.currency;
  try {
    const FunctionDefine* hub = payments->hub;
    if (auto scripts = data.HelperToJavaScript(hub ? hub->payCenterAppSecret : std::string())) {
      params.javascripts = std::move(*scripts);
    }
  } catch (const std::exception& e) {
    // Page scripts that do not decrypt fail the payment step; the order stays to be asked about.
    DebugLog::LogError(std::string("OnConfirm_PayC: page scripts unreadable: ") + e.what());
    ReportFailed(true);
    return;
  }
  if (WebViewCanvas* checkout = payments->checkout) checkout->Show(commodity, std::move(params));
}

// Shared by a failed launch, a complete step and the return from the browser. An empty number
// leaves nothing to ask about, so the player gets the notice and the hub is not told.
void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no) {
  if (order_no.empty()) {
    DebugLog::Log("ConfirmCommit_PayC order_no = null");
    ReportFailed(false);
    return;
  }
  QueryPayCenterOrder(*this, order_no, "ConfirmCommit_PayC", kWaitName, &CreditCardUI::ConfirmResult_PayC,
                      &CreditCardUI::ReportFailed);
}

void CreditCardUI::ConfirmResult_PayC(const QueryOrderResponse& response) {
  if (response.data.status == static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess)) {
    backShowUI.clear();
    CreditPaidOrder(*payments, {response.data.app_order_id, response.data.order_no}, commodity);
    ClosePanel();
    return;
  }
  LogUnpaidOrder(response);
  ReportFailed(true);
}

void CreditCardUI::ReportFailed(bool raiseFailure) {
  HelperFuncs::ShowNotification(kFailed);
  if (!raiseFailure) return;
  if (FunctionDefine* hub = payments->hub) hub->OnChargeFailed(commodity, 0, "", false);
}

void CreditCardUI::Launched(const DepositChargeData& chargeData, const std::string& order_no) {
  if (payments->orders) payments->orders->Launched(chargeData.app_order_id, order_no);
}

void CreditCardUI::ShowFloatCVC() {
  if (!tf_floatCVC) return;
  SetActive(gob_ClickCVC, true);
  SetActive(&tf_floatCVC->gameObject(), true);
  // Ends any earlier tween before the scale is reset; a shrink still waiting from the last press
  // would otherwise hide the bubble just opened.
  StopFloatCVC();
  engine::Transform& bubble = tf_floatCVC->transform();
  engine::Vec3 scale = bubble.localScale();
  scale.y = 0;
  bubble.SetLocalScale(scale);
  engine::TweenSystem* tweens = scene().GetSystem<engine::TweenSystem>();
  if (!tweens) return;
  tweens->ScaleY(bubble, 1, 0.3f).SetEase(engine::Ease::OutBack).OnComplete([this] { ShrinkFloatCVC(2); });
}

// Stops the growth or the waiting shrink first, then shrinks with no delay, so a press dismisses
// the bubble at once.
void CreditCardUI::HideFloatCVC() {
  if (!tf_floatCVC) return;
  StopFloatCVC();
  ShrinkFloatCVC(0);
}

void CreditCardUI::ShrinkFloatCVC(float delay) {
  engine::TweenSystem* tweens = scene().GetSystem<engine::TweenSystem>();
  if (!tf_floatCVC || !tweens) return;
  // The nodes are switched off only when the tween completes, since hiding them earlier would cut
  // the shrink short.
  tweens->ScaleY(tf_floatCVC->transform(), 0, 0.2f).SetDelay(delay).SetEase(engine::Ease::InBack).OnComplete([this] {
    SetActive(gob_ClickCVC, false);
    if (tf_floatCVC) SetActive(&tf_floatCVC->gameObject(), false);
  });
}

void CreditCardUI::StopFloatCVC() {
  engine::TweenSystem* tweens = scene().GetSystem<engine::TweenSystem>();
  if (tf_floatCVC && tweens) tweens->KillAll(tf_floatCVC->gameObject());
}
