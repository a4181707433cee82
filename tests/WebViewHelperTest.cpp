// The checkout's device face on the real browser program (warlanes-webview, WebKitGTK) under
// a private Xvfb display, against the sandbox: the page script presses Pay, the poll sees the
// end address, and the order is credited once; a browser that dies leaves the game running.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "monetisation/FunctionDefine.h"
#include "monetisation/WebViewCanvas.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "platform/http/HttpClient.h"
#include "platform/webview/HelperWebView.h"
#include "platform/webview/WebView.h"
#include "progress/DataManager.h"
#include "support/GameFixture.h"
#include "support/SandboxProcess.h"
#include "util/HelperFuncs.h"

extern char** environ;

namespace {

// An X server of the test's own on a display number it picks itself (-displayfd).
class Xvfb {
 public:
  Xvfb() {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    const char* argv[] = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x800x24", nullptr};
    const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (failed == 0) {
      char number[16] = {};
      ssize_t n = read(pipe[0], number, sizeof number - 1);
      if (n > 0) display_ = ":" + std::to_string(std::atoi(number));
    } else {
      pid_ = -1;
    }
    close(pipe[0]);
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class RealBrowser : public GameFixture {
 protected:
  Xvfb xvfb;
  SandboxProcess sandbox;
  int successes = 0, failures = 0;

  void SetUp() override {
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    ASSERT_TRUE(sandbox.running());
    settings.functionDefine.payCenterUrl = sandbox.root();
    settings.functionDefine.isPayCenter = true;
    devices.webViewHost = std::make_unique<engine::webview::HelperWebViewHost>(
        WARLANES_WEBVIEW_BINARY, std::vector<std::string>{"DISPLAY=" + xvfb.display()});
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    FunctionDefine::Instance()->chargeSuccessCallBackParams1.Subscribe(this, &RealBrowser::Succeeded);
    FunctionDefine::Instance()->chargeFailCallBackParams1.Subscribe(this, &RealBrowser::FailedCharge);
  }
  void Succeeded(const ChargeMallResponse::Commodity&) { ++successes; }
  void FailedCharge(const ChargeMallResponse::Commodity&) { ++failures; }

  WebViewCanvas& canvas() { return *WebViewCanvas::Instance(); }
  engine::webview::HelperWebView* browser() {
    return canvas().webView ? dynamic_cast<engine::webview::HelperWebView*>(canvas().webView->backend()) : nullptr;
  }

  // Frames at about the pace of a real game, so the browser gets real time between polls.
  bool RunUntil(const std::function<bool()>& done, double wallSeconds = 60) {
    auto& client = engine::http::HttpClient::Of(scene());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (client.InFlight() > 0) client.Wait(2);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      Frames(1);
    }
    return true;
  }

  WebViewParams LaunchOrder() {
    std::string text;
    auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>([&](const std::string& t) { text = t; });
    launch->AddParam("app_order_id", "2026-12-25-1-123456-10001");
    launch->AddParam("amount", 9.99);
    launch->AddParam("callback_url", "http://");
    launch->AddParam("currency", "USD");
    launch->Post();
    EXPECT_TRUE(RunUntil([&] { return !text.empty(); }));
    auto data = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(text).data;
    WebViewParams p;
    p.deposite_type = "paypal";
    p.order_no = data.order_no;
    p.order_id = data.app_order_id;
    p.url = data.url;
    p.sub_string = data.monitor.sub_string;
    return p;
  }
  ChargeMallResponse::Commodity Product3() {
    ChargeMallResponse::Commodity c;
    c.id = 3;
    c.amount = 9.99;
    return c;
  }
};

}  // namespace

TEST_F(RealBrowser, ThePageScriptPaysAndThePollCreditsTheOrderOnce) {
  WebViewParams params = LaunchOrder();
  // The player's part: press Pay once the page has settled.
  params.javascripts = {{"/checkout/", HelperFuncs::StringToBase64String(
                                           "function all(){var b=document.getElementById('pay');if(b)b.click();}")}};
  const int gems = data().gems;
  canvas().Show(Product3(), params);
  ASSERT_NE(browser(), nullptr);
  const pid_t helper = browser()->pid();
  ASSERT_GT(helper, 0);
  ASSERT_TRUE(RunUntil([&] { return successes + failures > 0; })) << "the page never reached its end";
  ASSERT_TRUE(RunUntil([&] { return NetWorkPayC::PayCenterHttpManager::Instance()->uniqueAPIs.empty(); }));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(data().gems, gems + 2000);
  EXPECT_NE(canvas().currPageFinishedUrl.find("/checkout/"), std::string::npos);
  const auto queries = sandbox.RequestsOf("client/orders/query");
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_FALSE(canvas().webView);
  Frames(2);
  EXPECT_EQ(kill(helper, 0), -1) << "the browser program ended with its view";
}

TEST_F(RealBrowser, ABrowserThatDiesLeavesTheGameRunningAndClosingStillAsksOnce) {
  const WebViewParams params = LaunchOrder();
  canvas().Show(Product3(), params);
  ASSERT_TRUE(RunUntil([&] { return !canvas().currPageFinishedUrl.empty(); })) << "the page never loaded";
  ASSERT_NE(browser(), nullptr);
  kill(browser()->pid(), SIGKILL);
  ASSERT_TRUE(RunUntil([&] { return !browser()->running(); }));
  Frames(90);
  canvas().OnClose(true);
  ASSERT_TRUE(RunUntil([&] { return failures > 0; }));
  EXPECT_EQ(sandbox.RequestsOf("client/orders/query").size(), 1u);
  EXPECT_EQ(successes, 0);
}
