#include "monetisation/DepositInfoUI.h"

#include "monetisation/CreditCardUI.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/DepositSteps.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/OrderQuery.h"
#include "monetisation/SupportMail.h"
#include "monetisation/WebViewCanvas.h"
#include "net/ChargeApi.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "util/DebugLog.h"
#include "util/HelperFuncs.h"
#include "util/ServerTimeTool.h"

namespace {

using NetWorkPayC::LaunchPaypalResponse;
using NetWorkPayC::PayCenterResponse;
using NetWorkPayC::QueryOrderResponse;

// Null for a missing root, node or button, so the caller needs a single check before binding.
engine::Button* ButtonAt(engine::GameObject* root, std::string_view path) {
  engine::GameObject* node = root ? root->Find(path) : nullptr;
  return node ? node->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void DepositInfoUI::OnInstanceAwake() {
  engine::GameObject* info = gameObject().Find("No_Main/Info");
  if (engine::GameObject* amount = info ? info->Find("Amount/Value") : nullptr) {
    text_amount = amount->GetComponent<engine::Text>();
  }
  OnPaypal = ButtonAt(info, "Channels/OnPaypal");
  OnCredit = ButtonAt(info, "Channels/OnCredit");
  closeBtn = ButtonAt(&gameObject(), "No_Main/OnClose");
  contactUsBtn = ButtonAt(&gameObject(), "No_Main/Contact/Button");
  if (OnPaypal) {
    OnPaypal->onClick.AddListener([this] { OnCharge(channel_key_paypal); });
    OnPaypal->gameObject().SetName(channel_key_paypal);
  }
  if (OnCredit) {
    OnCredit->onClick.AddListener([this] { OnCharge(channel_key_credit_card); });
    OnCredit->gameObject().SetName(channel_key_credit_card);
  }
  if (closeBtn) {
    // Listeners already on the button are dropped, so a press runs this handler alone.
    closeBtn->onClick.RemoveAllListeners();
    closeBtn->onClick.AddListener([this] { OnCloseBtn(); });
  }
  if (contactUsBtn) {
    contactUsBtn->onClick.RemoveAllListeners();
    contactUsBtn->onClick.AddListener([this] { OnContactUsBtn(); });
  }
  gameObject().SetActive(false);
}

void DepositInfoUI::OnEnable() { OnRefreshUI(); }

void DepositInfoUI::Show(const Commodity& shown) {
  commodity = shown;
  // An active dialog is not enabled again by SetActive, so a new product's price has to be written
  // here; a hidden dialog gets it through OnEnable.
  if (gameObject().activeSelf()) OnRefreshUI();
  gameObject().SetActive(true);
}

void DepositInfoUI::CloseUI() { gameObject().SetActive(false); }

bool DepositInfoUI::IsShown() const { return gameObject().activeInHierarchy(); }

void DepositInfoUI::OnRefreshUI() {
  if (text_amount && payments->helperFuncs) {
    text_amount->SetText("$" + payments->helperFuncs->AutoDoubleCash(commodity.amount));
  }
}

void DepositInfoUI::OnCloseBtn() { CloseUI(); }

void DepositInfoUI::OnContactUsBtn() { SendServiceEmail(); }

void DepositInfoUI::SendServiceEmail() { SendSupportMail(scene(), payments->hub); }

DepositChargeData DepositInfoUI::PaypalChargeData() const {
  DepositChargeData data;
  data.name = channel_key_paypal;
  if (payments->helperFuncs) {
    data.app_order_id = payments->helperFuncs->GenerateOrderId(FunctionDefine::UserIdOf(payments->hub));
  }
  data.amount = commodity.amount;
  data.call_back_url = "http://";
  data.currency = "USD";
  data.charge_id = commodity.id;
  return data;
}

void DepositInfoUI::OnCharge(const std::string& channel_key) {
  if (channel_key == channel_key_paypal) {
    DepositChargeData chargeData = PaypalChargeData();
    if (payments->hub && payments->hub->isPayCenter) LaunchPaypalCharge_PayC(chargeData);
    else OnPaypalCharge_BS(chargeData);
  } else if (channel_key == channel_key_credit_card) {
    if (CreditCardUI* card = payments->card) {
      card->Show(commodity);
      CloseUI();
    }
  }
}

void DepositInfoUI::ReportFailed(bool raiseFailure) {
  HelperFuncs::ShowNotification(kFailed);
  if (raiseFailure && payments->hub) payments->hub->OnChargeFailed(commodity, 0, "", false);
}

// Gives 0 when no clock is set, and the risk check then runs against that value.
int DepositInfoUI::Now() const { return serverTime ? serverTime->ServerTimeSpanSecondsInt32() : 0; }

void DepositInfoUI::Launched(const DepositChargeData& chargeData, const std::string& number) {
  if (payments->orders) payments->orders->Launched(chargeData.app_order_id, number);
}

void DepositInfoUI::OnPaypalCharge_BS(const DepositChargeData& chargeData) {
  engine::Ref<DepositInfoUI> self(this);
  NetWork::HttpManager* gameServer = payments->gameServer;
  auto request = std::make_shared<NetWork::ChargeCreateRequest>(
      gameServer, chargeData.method, chargeData.name, commodity.id,
      [self, chargeData](const std::shared_ptr<Response>& response) {
        DepositInfoUI* ui = self.get();
        if (!ui) return;
        auto created = ResponseAs<ChargeCreateResponse>(response);
        if (!response || response->code != 0 || !created) {
          // The order stays to be asked about by its own id.
          ui->ReportFailed(false);
          return;
        }
        ui->chargeCreateResponse = created;
        if (created->data.IsInRisk(ui->Now())) {
          if (DepositOrders* orders = ui->payments->orders) {
            orders->Close(chargeData.app_order_id, "the game server holds its risk window");
          }
          ui->ReportFailed(false);
          return;
        }
        const auto& data = created->data;
        ui->Launched(chargeData, data.order_id);
        ui->OpenCheckout("", data.order_id, data.url, data.charge_id, data.monitor.sub_string, chargeData.currency);
      });
  request->waitName = kWaitName;
  if (WriteLaunch(payments->orders, gameServer, request->api, chargeData, false)) request->Post();
}

void DepositInfoUI::LaunchPaypalCharge_PayC(const DepositChargeData& chargeData) {
  engine::Ref<DepositInfoUI> self(this);
  NetWorkPayC::PayCenterHttpManager* payCenter = payments->payCenter;
  auto request =
      std::make_shared<NetWorkPayC::LaunchPaypalRequest>(payCenter, [self, chargeData](const std::string& text) {
        DepositInfoUI* ui = self.get();
        if (!ui) return;
        std::optional<LaunchPaypalResponse> response =
            PayCenterResponse::TryToObject<LaunchPaypalResponse>(text, "LaunchPaypalCharge_PayC");
        if (!response || response->Status() != 1) {
          HelperFuncs::ShowNotification(kFailed);
          DebugLog::Log(std::string(DebugLog::DepositError) + "LaunchPaypalCharge_PayC: status=" +
                        (response ? std::to_string(response->Status()) : std::string("-1")) + " " +
                        (response ? response->ErrorString() : std::string()) + DebugLog::End);
          // The order stays to be asked about by its own id.
          return;
        }
        const auto& data = response->data;
        DebugLog::Log(std::string(DebugLog::Deposit) + "LaunchPaypalCharge_PayC.order_no => " + data.order_no +
                      DebugLog::End);
        ui->Launched(chargeData, data.order_no);
        if (data.step == "webview") {
          ui->OpenCheckout(data.order_no, chargeData.app_order_id, data.url, chargeData.charge_id,
                           data.monitor.sub_string, chargeData.currency);
        } else if (data.step == "complete") {
          ui->ConfirmCommitPaypalCharge_PayC(data.order_no);
        } else {
          DebugLog::LogError("paypal 充值不应该出现的步骤 payc_response.data.step = " + data.step);
        }
      });
  request->waitName = kWaitName;
  request->AddParam("app_order_id", chargeData.app_order_id);
  request->AddParam("amount", chargeData.amount);
  request->AddParam("callback_url", chargeData.call_back_url);
  request->AddParam("currency", chargeData.currency);
  if (WriteLaunch(payments->orders, payCenter, request->api, chargeData, true)) request->Post();
}

// A result goes to ConfirmResultPaypalCharge_PayC, while ReportFailed is handed over for the
// query's own failures.
void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no) {
  QueryPayCenterOrder(*this, order_no, "ConfirmCommitPaypalCharge_PayC", kWaitName,
                      &DepositInfoUI::ConfirmResultPaypalCharge_PayC, &DepositInfoUI::ReportFailed);
}

void DepositInfoUI::ConfirmResultPaypalCharge_PayC(const QueryOrderResponse& response) {
  if (response.data.status == static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess)) {
    CreditPaidOrder(*payments, {response.data.app_order_id, response.data.order_no}, commodity);
    CloseUI();
    return;
  }
  LogUnpaidOrder(response);
  ReportFailed(true);
}

void DepositInfoUI::OpenCheckout(const std::string& order_no, const std::string& order_id, const std::string& url,
                                 int charge_id, const std::vector<std::string>& sub_string,
                                 const std::string& currency) {
  WebViewCanvas* checkout = payments->checkout;
  if (!checkout) return;
  WebViewParams params;
  params.deposite_type = channel_key_paypal;
  params.order_no = order_no;
  params.order_id = order_id;
  params.url = url;
  params.charge_id = charge_id;
  params.sub_string = sub_string;
  params.currency = currency;
  checkout->Show(commodity, std::move(params));
}
