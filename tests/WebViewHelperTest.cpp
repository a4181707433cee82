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
#include "support/CheckoutFixture.h"
#include "support/Xvfb.h"
#include "util/HelperFuncs.h"

extern char** environ;

namespace {

class RealBrowser : public CheckoutFixture {
 protected:
  Xvfb xvfb;

  void SetUp() override {
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    ASSERT_TRUE(sandbox.running());
    settings.functionDefine.payCenterUrl = sandbox.root();
    settings.functionDefine.isPayCenter = true;
    devices.webViewHost = std::make_unique<engine::webview::HelperWebViewHost>(
        WARLANES_WEBVIEW_BINARY, std::vector<std::string>{"DISPLAY=" + xvfb.display()});
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    CountCharges();
    StandInForTheDialogs();
  }

  engine::webview::HelperWebView* browser() {
    return canvas().webView ? dynamic_cast<engine::webview::HelperWebView*>(canvas().webView->backend()) : nullptr;
  }

  // Frames at about the pace of a real game, so the browser gets real time between polls.
  bool RunUntil(const std::function<bool()>& done) { return WaitUntil(done, 60, std::chrono::milliseconds(4)); }
};

}  // namespace

TEST_F(RealBrowser, ThePageScriptPaysAndThePollCreditsTheOrderOnce) {
  WebViewParams params = LaunchOrder();
  // The player's part: press Pay once the page has settled.
  params.javascripts = {{"/checkout/", HelperFuncs::StringToBase64String(
                                           "function all(){var b=document.getElementById('pay');if(b)b.click();}")}};
  const int gems = data().gems();
  canvas().Show(Product3(), params);
  ASSERT_NE(browser(), nullptr);
  const pid_t helper = browser()->pid();
  ASSERT_GT(helper, 0);
  ASSERT_TRUE(RunUntil([&] { return successes + failures > 0; })) << "the page never reached its end";
  ASSERT_TRUE(RunUntil([&] { return NetWorkPayC::PayCenterHttpManager::Instance(scene())->uniqueAPIs.empty(); }));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(data().gems(), gems + 2000);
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
