// The checkout screen on the real main scene against the sandbox: the device face over a
// scripted browser (end markers read once a second, page scripts, closing), the desktop
// face's developer panel, both servers' commit paths, and answers that fail or do not read.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "battle/GameManager.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WebViewCanvas.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "platform/device/DeviceServices.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiActions.h"
#include "platform/webview/ScriptedWebView.h"
#include "platform/webview/WebView.h"
#include "progress/DataManager.h"
#include "support/CheckoutFixture.h"
#include "support/LogCapture.h"
#include "util/HelperFuncs.h"

using engine::webview::ScriptedWebView;
using engine::webview::ScriptedWebViewHost;

TEST(WebViewParams, EndMarkersScriptsAndNames) {
  WebViewParams p;
  // Markers are searched for anywhere in the address. An empty string is contained in every
  // address, so unless it were skipped the first page would already end the checkout.
  p.sub_string = {"pay_done", "", "cancel"};
  EXPECT_FALSE(p.CheckChargeEnd(""));
  EXPECT_FALSE(p.CheckChargeEnd("https://pay.example/checkout")) << "a blank marker matches nothing";
  EXPECT_TRUE(p.CheckChargeEnd("https://pay.example/x/pay_done?order_no=1"));
  EXPECT_TRUE(p.CheckChargeEnd("https://pay.example/cancel"));
  EXPECT_FALSE(WebViewParams{}.CheckChargeEnd("https://pay.example/pay_done")) << "no markers never end";

  p.javascripts = {{"checkout", HelperFuncs::StringToBase64String("function all(){first();}")},
                   {"checkout/step", HelperFuncs::StringToBase64String("function all(){second();}")}};
  // Scripts arrive as Base64 and are decoded in place, so this has to run before a script is
  // looked up or printed.
  p.DeBase64JS();
  // The address contains both "checkout" and "checkout/step". The longer match does not win, so
  // the order of the array decides.
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.example/checkout/step"), "function all(){first();}")
      << "the first match in array order";
  EXPECT_EQ(p.CheckEvaluateJavaScript("https://pay.example/done"), "");
  EXPECT_EQ(p.JavaScriptsToString(),
            " <size=36><color=#ff0000ff>sub_string=checkout</color></size>\nscript=function all(){first();}\n"
            " <size=36><color=#ff0000ff>sub_string=checkout/step</color></size>\nscript=function all(){second();}\n");
  // Nothing above sets a currency, so this is the default.
  EXPECT_EQ(p.Currency(), "USD");

  struct Case {
    std::string channel, order_id, expected;
  } cases[] = {{"paypal", "card_1", "paypal"}, {"", "card_visa_17", "card_visa"}, {"", "_17", ""}, {"", "17", ""}};
  for (const auto& c : cases) {
    WebViewParams q;
    q.channel = c.channel;
    q.order_id = c.order_id;
    EXPECT_EQ(q.ChannelName(), c.expected) << c.order_id;
    // ChannelName also writes its result into the channel field, so asking for the name changes
    // the params.
    EXPECT_EQ(q.channel, c.expected) << "kept";
  }
  // Keywords are matched whatever their case, reported in lower case and joined by commas.
  EXPECT_EQ(WebViewCanvas::GetURLKeywords("https://www.PayPal.com/3DS/arc"), "paypal,3ds");
  EXPECT_EQ(WebViewCanvas::GetURLKeywords("https://example.com"), "");
}

namespace {

class Checkout : public CheckoutFixture {
 protected:
  LogCapture log;
  // Set only by an embedded Start, and owned by the fixture's devices. It stays null on the
  // desktop face, where browser() must not be called.
  ScriptedWebViewHost* host = nullptr;

  void Start(bool embedded, bool payCenter = true) {
    ASSERT_TRUE(sandbox.running());
    settings.functionDefine.payCenterUrl = sandbox.root();
    settings.functionDefine.isPayCenter = payCenter;
    if (embedded) {
      auto scripted = std::make_unique<ScriptedWebViewHost>();
      host = scripted.get();
      devices.webViewHost = std::move(scripted);
    }
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    CountCharges();
    StandInForTheDialogs();
  }

  // Valid only while a browser is open, as last() is null once it has closed.
  ScriptedWebView& browser() { return *host->last(); }

  // Runs until every call is answered and a second and a half more has passed without one
  // (the poll's next ticks).
  void Settle() { ASSERT_TRUE(SettleCalls(1.5)); }
  // The checkout's outcome queries (the recovery's questions about the same order carry no
  // pay_status).
  std::vector<engine::json::Value> Queries() {
    std::vector<engine::json::Value> calls = sandbox.RequestsOf("client/orders/query");
    std::erase_if(calls, [](const engine::json::Value& call) {
      return SandboxProcess::ParamOf(call, "pay_status") == "<absent>";
    });
    return calls;
  }
  static std::string Param(const engine::json::Value& call, const std::string& key) {
    for (const auto& pair : call["params"]) {
      if (pair[0] == key) return pair[1].get<std::string>();
    }
    return "<absent>";
  }
  bool Press(const std::string& path) {
    engine::GameObject* control = scene().Find(path);
    return control && engine::ui::Click(*control);
  }
};

}  // namespace

TEST_F(Checkout, ThePaidPageIsSeenAtTheNextTickAndCreditsOnceThroughTheHub) {
  Start(true);
  const WebViewParams params = LaunchOrder();
  const int gems = data().gems();
  canvas().Show(Product3(), params);
  ASSERT_NE(host->last(), nullptr);
  EXPECT_TRUE(canvas().IsVisible());
  EXPECT_EQ(browser().calls.at(0).op, "frame");
  EXPECT_EQ(browser().Count("load"), 1);
  EXPECT_TRUE(browser().spinner);
  EXPECT_EQ(browser().background, engine::Color::White());
  EXPECT_TRUE(log.Contains("AutoCreateWebView success"));
  Frames(3);
  browser().Finish();
  Frames(1);
  EXPECT_EQ(canvas().currPageStartedUrl, params.url);
  EXPECT_EQ(canvas().currPageFinishedUrl, params.url);
  ASSERT_EQ(canvas().loadUrlTimes.size(), 1u);
  EXPECT_GT(canvas().loadUrlTimes[0].end, 0);

  // The player pays; the browser lands on the end address.
  ASSERT_TRUE(sandbox.client().Post((params.url.substr(sandbox.root().size()) + "/pay").c_str()));
  browser().Navigate(params.url + "/sandbox_pay_done?order_no=" + params.order_no);
  Frames(3);
  browser().Finish();
  Frames(1);
  EXPECT_TRUE(Queries().empty()) << "the end is read by the poll, not by the page events";
  Seconds(1.05);
  ASSERT_TRUE(WaitUntil([&] { return successes > 0; }));
  Settle();
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Param(Queries()[0], "pay_status"), "1");
  EXPECT_EQ(Param(Queries()[0], "order_no"), params.order_no);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(data().gems(), gems + 2000);
  EXPECT_EQ(depositHides, 1);
  EXPECT_EQ(cardCloses, 0);
  EXPECT_EQ(canvas().buyStatus, 3);
  EXPECT_FALSE(canvas().IsVisible());
  EXPECT_FALSE(canvas().webView) << "closed and destroyed";
  EXPECT_EQ(canvas().allUrlLoadCount, 2);
}

TEST_F(Checkout, LeavingBeforeTheEndAsksOnceWithPayStatusZeroAndReportsTheUnpaidOrder) {
  Start(true);
  const WebViewParams params = LaunchOrder();
  canvas().Show(Product3(), params);
  Frames(2);
  // Close pressed twice in one frame and once more a frame later.
  EXPECT_TRUE(Press("Canvas/WebViewCanvas/MobilePlatform/Toolbar/Close"));
  Press("Canvas/WebViewCanvas/MobilePlatform/Toolbar/Close");
  Frames(1);
  Press("Canvas/WebViewCanvas/MobilePlatform/Toolbar/Close");
  ASSERT_TRUE(WaitUntil([&] { return failures > 0; }));
  Settle();
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Param(Queries()[0], "pay_status"), "0");
  EXPECT_EQ(failures, 1) << "the opened page left the order Paying";
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(depositHides, 0) << "the dialog stays for another try";
  EXPECT_TRUE(log.Contains("ShowNotification = <color=#00FFDFFF>Failed</color>"));
  EXPECT_FALSE(canvas().IsVisible());
}

TEST_F(Checkout, TheBrowsersOwnCloseRequestIsAnsweredYesAndStillAsksHowTheOrderStands) {
  Start(true);
  const WebViewParams params = LaunchOrder("credit_card");
  canvas().Show(Product3(), params);
  Frames(2);
  ASSERT_TRUE(sandbox.MoveNewOrderTo(params.order_no, 3));
  browser().RequestClose();
  Frames(1);
  EXPECT_EQ(host->closeAnswers, std::vector<bool>{true});
  Frames(1);
  EXPECT_EQ(host->last(), nullptr) << "the browser closed itself";
  ASSERT_TRUE(WaitUntil([&] { return successes > 0; }));
  Settle();
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Param(Queries()[0], "pay_status"), "0");
  EXPECT_EQ(cardCloses, 1) << "a paid card order closes the card dialog";
  EXPECT_EQ(depositHides, 0);
  EXPECT_EQ(scene().Find("Canvas/WebViewCanvas/MobilePlatform/WebRect/WebView"), nullptr);
}

TEST_F(Checkout, APageScriptIsAddedThenStartedASecondLaterOrCalledDirectly) {
  Start(true);
  WebViewParams params = LaunchOrder();
  params.javascripts = {{"/checkout/", HelperFuncs::StringToBase64String("function all(){pay();}")}};
  // Answers are used up in the order the scripts run: first the one that adds the function, then
  // the one that starts it. With none queued both succeed. An error code of 1 on adding stops
  // there, while 699 on the timer falls back to calling all() directly.
  struct Case {
    std::vector<engine::webview::ScriptResult> answers;
    std::vector<std::string> expected;
  } cases[] = {
      {{}, {"function all(){pay();}", "setTimeout(all,1000);"}},
      {{{"", "1", "add refused"}}, {"function all(){pay();}"}},
      {{{"", "0", ""}, {"", "699", "no all"}}, {"function all(){pay();}", "setTimeout(all,1000);", "all();"}},
  };
  for (const auto& c : cases) {
    canvas().Show(Product3(), params);
    for (const auto& answer : c.answers) browser().scriptAnswers.push_back(answer);
    browser().Finish();
    Frames(4);
    std::vector<std::string> run;
    for (const auto& s : browser().scripts) run.push_back(s.script);
    EXPECT_EQ(run, c.expected);
    // The next case must see only its own scripts.
    browser().scripts.clear();
  }
  // Only the second case fails to add its script; the failed timer in the third does not log this
  // error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddJavaScript failed"), 1);
}

TEST_F(Checkout, TheDeveloperPanelOpensTheBrowserShowsTheOrderAndCommitsOnce) {
  Start(false);
  WebViewParams params = LaunchOrder();
  params.javascripts = {{"/checkout/", HelperFuncs::StringToBase64String("function all(){pay();}")}};
  canvas().Show(Product3(), params);
  auto& device = *scene().GetSystem<engine::RecordingDeviceServices>();
  ASSERT_EQ(device.openedUrls.size(), 1u);
  EXPECT_EQ(device.openedUrls[0], params.url);
  EXPECT_TRUE(canvas().gob_Editor->activeSelf());
  EXPECT_FALSE(canvas().gob_MobilePlatform->activeSelf());
  EXPECT_EQ(canvas().if_order_id->text(), params.order_id);
  EXPECT_NE(canvas().if_js->text().find("script=function all(){pay();}"), std::string::npos);
  Frames(1);
  EXPECT_TRUE(Press("Canvas/WebViewCanvas/Editor/js/Copy"));
  EXPECT_EQ(device.GetClipboardText(), "function all(){pay();}");
  // The checkout address, to open it by hand.
  EXPECT_EQ(canvas().if_url->text(), params.url);
  EXPECT_TRUE(Press("Canvas/WebViewCanvas/Editor/url/Copy"));
  EXPECT_EQ(device.GetClipboardText(), params.url);

  ASSERT_TRUE(sandbox.MoveNewOrderTo(params.order_no, 3));
  EXPECT_TRUE(Press("Canvas/WebViewCanvas/Editor/Commit"));
  Press("Canvas/WebViewCanvas/Editor/Commit");
  Frames(1);
  Press("Canvas/WebViewCanvas/Editor/Commit");
  ASSERT_TRUE(WaitUntil([&] { return successes > 0; }));
  Settle();
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Param(Queries()[0], "pay_status"), "1");
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(depositHides, 1);
}

TEST_F(Checkout, TheGameServerPathCommitsTheEndAddressAndClosesNoDialog) {
  Start(false, false);
  const WebViewParams launched = LaunchOrder();
  WebViewParams params;
  params.deposite_type = "paypal";
  params.order_id = launched.order_no;
  params.url = launched.url;
  params.sub_string = launched.sub_string;
  canvas().Show(Product3(), params);
  const std::string end = launched.url + "/sandbox_pay_done?order_no=" + launched.order_no;
  ASSERT_TRUE(sandbox.MoveNewOrderTo(launched.order_no, 3));
  canvas().if_end_url->SetText(end);
  EXPECT_TRUE(Press("Canvas/WebViewCanvas/Editor/Commit"));
  ASSERT_TRUE(WaitUntil([&] { return successes > 0; }));
  Settle();
  const auto commits = sandbox.RequestsOf("charge/webview/commit");
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(Param(commits[0], "end_url"), end);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(depositHides + cardCloses, 0);
}

TEST_F(Checkout, AnswersThatFailOrDoNotReadEndInOneFailureAndNoCredit) {
  Start(true);
  const int gems = data().gems();
  const std::vector<std::pair<std::string, engine::json::Value>> faults = {
      {"garbage", {{"garbage", true}}},
      {"HTTP 500", {{"status", 500}}},
      {"error status", {{"code", 7}}},
  };
  int expected = 0;
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    const WebViewParams params = LaunchOrder();
    ASSERT_TRUE(sandbox.MoveNewOrderTo(params.order_no, 3));
    sandbox.SetFault("client/orders/query", fault);
    canvas().Show(Product3(), params);
    browser().Navigate(params.url + "/sandbox_pay_done?order_no=" + params.order_no);
    Seconds(1.1);
    ASSERT_TRUE(WaitUntil([&] { return failures > expected; }));
    Settle();
    sandbox.ClearFaults();
    EXPECT_EQ(failures, ++expected);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(canvas().IsVisible());
  }
  // No bad answer credited anything; each paid order is credited once all the same, by the
  // recovery's own question once the server answers well again and the player has left the
  // dialog.
  LeaveTheDialog();
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == gems + 3 * 2000; }));
  Settle();
  EXPECT_EQ(data().gems(), gems + 3 * 2000);
  EXPECT_EQ(successes, 0);
}

TEST_F(Checkout, TheOutcomeQueryWaitsForAnotherOrderQueryInsteadOfBeingDropped) {
  Start(true);
  const WebViewParams params = LaunchOrder();
  ASSERT_TRUE(sandbox.MoveNewOrderTo(params.order_no, 3));
  // Another order's query is out (the deposit recovery asks about orders too), answered slowly.
  sandbox.SetFault("client/orders/query", {{"delay_ms", 800}, {"times", 1}});
  std::string other;
  std::make_shared<NetWorkPayC::QueryOrderRequest>(NetWorkPayC::PayCenterHttpManager::Instance(scene()),
                                                   params.order_no, [&](const std::string& t) { other = t; })
      ->Get();
  canvas().Show(Product3(), params);
  Frames(2);
  EXPECT_TRUE(Press("Canvas/WebViewCanvas/MobilePlatform/Toolbar/Close"));
  ASSERT_TRUE(WaitUntil([&] { return successes > 0; }));
  Settle();
  EXPECT_FALSE(other.empty());
  EXPECT_EQ(Queries().size(), 1u) << "the checkout's own, sent once the other was answered";
  EXPECT_EQ(successes, 1);
}
