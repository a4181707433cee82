#pragma once

#include <functional>
#include <string>
#include <vector>

#include "monetisation/DepositOrders.h"
#include "monetisation/FunctionDefine.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/json/Json.h"
#include "support/LogCapture.h"
#include "support/SandboxProcess.h"
#include "support/ShellFixture.h"

// One row of a bad-answer table: the API whose answer goes bad and the sandbox's fault switch
// for it, and what the player gets: "Failed" shown or not, and the hub's failure events.
struct BadAnswer {
  std::string api;
  engine::json::Value fault;
  bool reported = true;
  int failures = 0;
};

// The real main scene paying against the sandbox over loopback HTTP: a started game with the
// tutorial done, the hub's failure events counted, the pages the game opened, and the
// player's part on the sandbox's checkout page.
class PaymentFixture : public ShellFixture {
 protected:
  SandboxProcess sandbox;
  int failures = 0;

  void SetUp() override {
    ASSERT_TRUE(sandbox.running());
    settings.functionDefine.payCenterUrl = sandbox.root();
  }
  void Start() {
    LaunchWithTutorialDone();
    failures = 0;
    FunctionDefine::Instance(scene())->chargeFailCallBackParams1.Subscribe(this, &PaymentFixture::CountFailure);
  }
  DepositOrders& orders() { return *game().depositOrders; }
  // The server's number of the order the book holds under `key` ("" while it has none).
  std::string NumberOf(const std::string& key) {
    const DepositOrders::Order* order = orders().Find(key);
    return order ? order->id : std::string();
  }
  std::vector<std::string> Opened() { return scene().GetSystem<engine::RecordingDeviceServices>()->openedUrls; }
  // For each row, on a new player: the row's fault (over `faults`, which lead the purchase up
  // to the answer), a started game, `buy` (the purchase up to that answer), and every call
  // answered or given up. Then `also` (what else the table asks of a row), the report, the
  // failure events, and not one gem, in memory and in the store.
  void ExpectEachBadAnswerFails(const std::vector<BadAnswer>& rows, const std::function<void(const BadAnswer&)>& buy,
                                const std::function<void(const BadAnswer&, const LogCapture&)>& also = {},
                                const std::vector<std::pair<std::string, engine::json::Value>>& faults = {}) {
    for (const BadAnswer& row : rows) {
      SCOPED_TRACE(row.api + " " + row.fault.dump().substr(0, 120));
      NewPlayer();
      sandbox.ClearFaults();
      for (const auto& [api, fault] : faults) sandbox.SetFault(api, fault);
      sandbox.SetFault(row.api, row.fault);
      LogCapture log;
      Start();
      buy(row);
      // Until no call is out any more: answered, or given up after its attempts.
      EXPECT_TRUE(SettleCalls());
      if (also) also(row, log);
      EXPECT_EQ(log.Contains("ShowNotification = <color=#00FFDFFF>Failed</color>"), row.reported);
      EXPECT_EQ(failures, row.failures);
      EXPECT_EQ(data().gems(), 0);
      EXPECT_EQ(store().GetInt("Gems"), 0);
    }
  }
  // Plays the player's part on the checkout page: its Pay (or Cancel) form.
  void Checkout(const std::string& url, const char* button) {
    const std::string path = url.substr(sandbox.root().size());
    ASSERT_TRUE(sandbox.client().Get(path.c_str()));
    ASSERT_TRUE(sandbox.client().Post((path + "/" + button).c_str()));
  }

 private:
  void CountFailure(const ChargeMallResponse::Commodity&) { ++failures; }
};
