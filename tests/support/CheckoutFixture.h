#pragma once

#include <memory>
#include <string>

#include "battle/GameManager.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/DepositRecovery.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WebViewCanvas.h"
#include "monetisation/WebViewParams.h"
#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "platform/http/HttpClient.h"
#include "support/GameFixture.h"
#include "support/SandboxProcess.h"

// The checkout screen on the real main scene against the sandbox: orders launched at the pay
// center as the deposit dialog launches them, and the hub's charge results counted.
class CheckoutFixture : public GameFixture {
 protected:
  SandboxProcess sandbox;
  int successes = 0, failures = 0;
  int depositHides = 0, cardCloses = 0;

  WebViewCanvas& canvas() { return *WebViewCanvas::Instance(scene()); }
  // Counts the hub's successes and failures from now on.
  void CountCharges() {
    FunctionDefine& hub = *FunctionDefine::Instance(scene());
    hub.chargeSuccessCallBackParams1.Subscribe(this, &CheckoutFixture::Succeeded);
    hub.chargeFailCallBackParams1.Subscribe(this, &CheckoutFixture::FailedCharge);
  }
  // Stands in for the deposit and card dialogs around the checkout. In the game the dialog
  // that launched an order stays open until the checkout closes it, and while it is open the
  // recovery of pending orders asks nothing; without that hold here, the recovery would ask
  // about the test's own order at once and, answered after the test paid it, credit it
  // outside the checkout (and without the hub's success the test waits for).
  void StandInForTheDialogs() {
    canvas().hideDepositDialog = [this] {
      ++depositHides;
      dialogOpen_ = false;
    };
    canvas().closeCardDialog = [this] {
      ++cardCloses;
      dialogOpen_ = false;
    };
    DepositRecovery& recovery = *game().gameObject().GetComponent<DepositRecovery>();
    recovery.holdQueries = [this, held = std::move(recovery.holdQueries)] { return dialogOpen_ || (held && held()); };
  }
  // The player leaves the dialog without paying (the recovery may ask again).
  void LeaveTheDialog() { dialogOpen_ = false; }
  // A PayPal order launched at the pay center, as the deposit dialog launches it, for product 3:
  // written to the order book first, then launched. The dialog counts as open from here on.
  WebViewParams LaunchOrder(const std::string& type = "paypal") {
    dialogOpen_ = true;
    DepositChargeData charge;
    charge.name = type;
    charge.app_order_id = "2026-12-25-1-" + std::to_string(123456 + launched_++) + "-10001";
    charge.amount = 9.99;
    charge.currency = "USD";
    charge.charge_id = 3;
    game().depositOrders->Intend(charge, true);
    std::string text;
    auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(
        NetWorkPayC::PayCenterHttpManager::Instance(scene()), [&](const std::string& t) { text = t; });
    launch->AddParam("app_order_id", charge.app_order_id);
    launch->AddParam("amount", 9.99);
    launch->AddParam("callback_url", "http://");
    launch->AddParam("currency", "USD");
    launch->Post();
    EXPECT_TRUE(WaitUntil([&] { return !text.empty(); }));
    auto data = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(text).data;
    game().depositOrders->Launched(charge.app_order_id, data.order_no);
    WebViewParams p;
    p.deposite_type = type;
    p.order_no = data.order_no;
    p.order_id = data.app_order_id;
    p.url = data.url;
    p.sub_string = data.monitor.sub_string;
    p.charge_id = 3;
    return p;
  }
  static ChargeMallResponse::Commodity Product3() {
    ChargeMallResponse::Commodity c;
    c.id = 3;
    c.amount = 9.99;
    return c;
  }

 private:
  int launched_ = 0;
  bool dialogOpen_ = false;
  void Succeeded(const ChargeMallResponse::Commodity&) { ++successes; }
  void FailedCharge(const ChargeMallResponse::Commodity&) { ++failures; }
};
