#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "monetisation/DepositOrders.h"
#include "monetisation/FunctionDefine.h"
#include "platform/device/DeviceServices.h"
#include "support/SandboxProcess.h"
#include "support/ShellFixture.h"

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
    FunctionDefine::Instance()->chargeFailCallBackParams1.Subscribe(this, &PaymentFixture::CountFailure);
  }
  DepositOrders& orders() { return *game().depositOrders; }
  std::vector<std::string> Opened() { return scene().GetSystem<engine::RecordingDeviceServices>()->openedUrls; }
  // Runs frames until `done`, for at least `seconds` of game time and at most 20 s of wall
  // time (answers come over real sockets).
  bool WaitFor(const std::function<bool()>& done, double seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; !done() && (i < seconds * 60 || std::chrono::steady_clock::now() < deadline); ++i) {
      Frames(1);
      if (i >= seconds * 60) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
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
