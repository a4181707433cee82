// The pay-center manager over real loopback HTTP against the sandbox: a PayPal payment from
// launch to paid order, the failure envelope for HTTP errors, silent transport failures and
// fresh signatures on every attempt.
#include <gtest/gtest.h>

#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "support/LogCapture.h"
#include "support/NetFixture.h"
#include "support/SandboxProcess.h"
#include "util/HelperFuncs.h"

using namespace NetWorkPayC;

namespace {

// Gives each test its own sandbox server and a game launched against it. Answers gather in texts
// in the order they arrive, and the tests pick them by index, so the order of the calls matters.
class PayCenter : public NetFixture {
 protected:
  SandboxProcess sandbox;
  std::vector<std::string> texts;

  // A failed assertion here makes gtest skip the test body, so no test goes on against a sandbox
  // that did not start.
  void SetUp() override {
    ASSERT_TRUE(sandbox.running());
    Launch(sandbox.root());
  }
  // The delegate holds the fixture's this pointer, and delegates from several requests append to
  // the same texts, so a test can follow a chain of calls in one list.
  delegate_OnResult Collect() {
    return [this](const std::string& text) { texts.push_back(text); };
  }
  // n is the total since the test began, not the number of new answers. Further answers also
  // satisfy it, so a test that needs an exact count must check texts.size() after the calls have
  // settled.
  bool WaitForTexts(size_t n) {
    return WaitUntil([&] { return texts.size() >= n; });
  }
  // The sandbox lists parameters as key and value pairs, and the first match wins. The marker text
  // keeps a missing parameter distinct from one sent empty.
  std::string Param(const engine::json::Value& call, const std::string& key) {
    for (const auto& pair : call["params"]) {
      if (pair[0] == key) return pair[1].get<std::string>();
    }
    return "<absent>";
  }
};

}  // namespace

TEST_F(PayCenter, APaypalPaymentGoesFromLaunchThroughTheCheckoutToAPaidOrder) {
  auto launch = std::make_shared<LaunchPaypalRequest>(pay, Collect());
  launch->waitName = "DepositInfoUI";
  launch->AddParam("app_order_id", "2024-3-7-1709812345678-123456-10001");
  launch->AddParam("amount", 4.99);
  launch->AddParam("callback_url", "http://");
  launch->AddParam("currency", "USD");
  launch->Post();
  // Checked before any waiting, so the waiting window must be up as soon as Post returns. Its
  // overlay name is the waitName with PayC_ in front.
  EXPECT_TRUE(overlay->Find("PayC_DepositInfoUI")->IsVisible());
  ASSERT_TRUE(WaitForTexts(1));
  EXPECT_FALSE(WaittingUI::HasOpenedUI(scene));
  auto launched = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[0]);
  ASSERT_FALSE(launched.IsFailed()) << texts[0];
  EXPECT_EQ(launched.data.step, "webview");
  EXPECT_EQ(launched.data.app_order_id, "2024-3-7-1709812345678-123456-10001");
  // The signature is not among the recorded params: four from the caller and four added by the
  // record make the 8 expected below.
  const auto call = sandbox.RequestsOf("payments/paypal").at(0);
  EXPECT_TRUE(call["signature_ok"].get<bool>());
  EXPECT_EQ(call["params"].size(), 8u) << "four of the caller's, nonce, app_key, app_user_id and timestamp";
  EXPECT_EQ(Param(call, "amount"), "4.99");

  // The checkout page: its Pay button leads to an address with an end marker.
  const std::string path = launched.data.url.substr(sandbox.root().size());
  // The client wants a path, so the root was cut from the front of the answered url. The result is
  // asserted before page is dereferenced.
  auto page = sandbox.client().Get(path.c_str());
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("id=\"pay\""), std::string::npos);
  auto paid = sandbox.client().Post((path + "/pay").c_str());
  ASSERT_TRUE(paid);
  // The redirect is not followed here, which leaves its target readable in the Location header.
  EXPECT_EQ(paid->status, 303);
  const std::string end = paid->get_header_value("Location");
  // The launch answer brings the list of end markers, and one of them found anywhere in the
  // address is enough.
  bool marked = false;
  for (const auto& marker : launched.data.monitor.sub_string) marked = marked || end.find(marker) != std::string::npos;
  EXPECT_TRUE(marked) << end;

  // order_no from the launch answer ties this query to the order just paid. It has to come after
  // the Pay request, since that is what the PaySuccess below depends on.
  auto query = std::make_shared<QueryOrderRequest>(pay, launched.data.order_no, Collect());
  query->AddParam("pay_status", 1);
  query->Get();
  ASSERT_TRUE(WaitForTexts(2));
  auto order = PayCenterResponse::ToObject<QueryOrderResponse>(texts[1]);
  EXPECT_FALSE(order.IsFailed()) << texts[1];
  EXPECT_EQ(order.data.status, static_cast<int>(QueryOrderState::PaySuccess));
  EXPECT_EQ(order.data.amount, "4.99");
}

TEST_F(PayCenter, OrderStatesAreAnsweredAsTheyStand) {
  auto launch = std::make_shared<LaunchPaypalRequest>(pay, Collect());
  launch->AddParam("amount", 9.99);
  launch->Post();
  ASSERT_TRUE(WaitForTexts(1));
  const std::string orderNo = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[0]).data.order_no;
  // The state is set straight in the sandbox, without a checkout, and must come back as the same
  // number.
  for (int state : {0, 1, 3, 4, 5}) {
    ASSERT_EQ(sandbox.SetOrderState(orderNo, state), 200) << state;
    auto query = std::make_shared<QueryOrderRequest>(pay, orderNo, Collect());
    query->Get();
    // The argument is computed before the wait starts: with the launch answer already in texts,
    // the first state waits for 2 and the last for 6. It relies on no answer arriving between Get
    // and this line.
    ASSERT_TRUE(WaitForTexts(texts.size() + 1));
    EXPECT_EQ(PayCenterResponse::ToObject<QueryOrderResponse>(texts.back()).data.status, state);
  }
  // An order number the server does not know still produces an answer, so the callback runs and
  // the failure shows in the parsed response.
  auto unknown = std::make_shared<QueryOrderRequest>(pay, "PC-none", Collect());
  unknown->Get();
  ASSERT_TRUE(WaitForTexts(texts.size() + 1));
  EXPECT_TRUE(PayCenterResponse::ToObject<QueryOrderResponse>(texts.back()).IsFailed());

  // Here the fault entry changes the step in the answer instead of breaking the call, so the
  // launch still arrives as a normal response.
  sandbox.SetFault("payments/paypal", {{"step", "complete"}});
  auto complete = std::make_shared<LaunchPaypalRequest>(pay, Collect());
  complete->Post();
  ASSERT_TRUE(WaitForTexts(texts.size() + 1));
  EXPECT_EQ(PayCenterResponse::ToObject<LaunchPaypalResponse>(texts.back()).data.step, "complete");
}

TEST_F(PayCenter, DecimalsAreSignedAsTheServerReadsThemInEveryBodyShape) {
  for (const char* shape : {"form", "json", "query"}) {
    auto launch = std::make_shared<LaunchPaypalRequest>(pay, Collect());
    // Shortest-form printing could turn 100000.0 into 1e+05 and 0.0001 into 1e-04. If the signed
    // text and the sent text differed in that way, the server's signature check would fail.
    launch->AddParam("amount", 100000.0);
    launch->AddParam("fee", 0.0001);
    launch->AddParam("rate", 1.25f);
    launch->useRawData = std::string(shape) == "json";
    // Get gives the query shape, while Post gives a form, or JSON when useRawData is set. The flag
    // must therefore be set before sending.
    std::string(shape) == "query" ? launch->Get() : launch->Post();
    ASSERT_TRUE(WaitForTexts(texts.size() + 1));
    const auto call = sandbox.RequestsOf("payments/paypal").back();
    EXPECT_EQ(call["shape"], shape);
    EXPECT_TRUE(call["signature_ok"].get<bool>()) << shape;
    EXPECT_EQ(Param(call, "amount"), "100000") << shape;
    EXPECT_EQ(Param(call, "fee"), "0.0001") << shape;
  }

  // A number that has no plain text, or an api that is no path, fails once before it is sent.
  auto tiny = std::make_shared<LaunchPaypalRequest>(pay, Collect());
  tiny->AddParam("amount", 1e-7);
  tiny->Post();
  auto elsewhere = std::make_shared<QueryOrderRequest>(pay, "PC1", Collect());
  // The constructor fills in the api, so it is replaced afterwards. Two of the .. parts undo
  // client/orders and the third would climb above the starting point.
  elsewhere->api = "client/orders/../../../api/charge/mall";
  elsewhere->Get();
  // Three answers from the loop and one for each refused call make 5. Settling afterwards shows
  // that neither refusal is repeated, although both records allow five attempts.
  ASSERT_TRUE(WaitForTexts(5));
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(texts.size(), 5u);
  // Index 3 belongs to tiny because it was posted before elsewhere; swapping the two calls would
  // swap the texts.
  EXPECT_EQ(PayCenterResponse::ToObject<PayCenterResponse>(texts[3]).ErrorStringToUser(),
            "the number of \"amount\" has no plain decimal text");
  EXPECT_EQ(PayCenterResponse::ToObject<PayCenterResponse>(texts[4]).Status(), 0);
  EXPECT_EQ(sandbox.Requests().size(), 3u) << "nothing more reached the server";
}

TEST_F(PayCenter, AnHttpErrorStatusReachesTheCallbackOnceAsAFailureEnvelope) {
  sandbox.SetFault("payments/paypal", {{"status", 502}});
  auto launch = std::make_shared<LaunchPaypalRequest>(pay, Collect());
  launch->Post();
  // Waiting for the first text would not do here, because a retry or a second callback would come
  // after it.
  ASSERT_TRUE(SettleCalls());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(sandbox.RequestsOf("payments/paypal").size(), 1u) << "not retried";
  auto envelope = PayCenterResponse::ToObject<PayCenterResponse>(texts[0]);
  EXPECT_EQ(envelope.Status(), 0);
  EXPECT_EQ(envelope.info, "");
  // The user gets the general text, while ErrorString keeps the status code, the reason and the
  // body for diagnosis.
  EXPECT_EQ(envelope.ErrorStringToUser(), "Charge Failed");
  EXPECT_EQ(
      envelope.ErrorString(),
      "error_code=0,error_msg=Request Successfully, but server error. Status Code: 502-Bad Gateway, Text: sandbox fault: status 502");
}

TEST_F(PayCenter, TransportFailuresAreRetriedWithFreshSignaturesAndNeverReachTheCallback) {
  LogCapture log;
  sandbox.SetFault("client/orders/query", {{"drop", true}});
  auto query = std::make_shared<QueryOrderRequest>(pay, "PC-x", Collect());
  query->waitName = "WebViewCanvas";
  query->Get();
  ASSERT_TRUE(SettleCalls(240, 60));
  EXPECT_TRUE(texts.empty());
  auto calls = sandbox.RequestsOf("client/orders/query");
  // Asserted, not just expected, because the lines below index the first two calls.
  ASSERT_EQ(calls.size(), 5u);
  for (const auto& call : calls) EXPECT_TRUE(call["signature_ok"].get<bool>());
  EXPECT_NE(Param(calls[0], "timestamp"), Param(calls[1], "timestamp")) << "two seconds apart on the game clock";
  // The timestamp is part of the signed text, so a retry with a new timestamp must carry a new
  // signature.
  EXPECT_NE(calls[0]["signature"], calls[1]["signature"]);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "PayCenterHttpManager transport failed 【client/orders/query】:result=Error"),
            5);
  // The overlay is hidden once per failed attempt, which gives 5 and not a single hide at the end.
  EXPECT_EQ(overlay->Find("PayC_WebViewCanvas")->hides, 5);
  EXPECT_FALSE(WaittingUI::HasOpenedUI(scene));
}

TEST_F(PayCenter, AWrongSecretIsRefusedWithAFailureEnvelope) {
  // Replaced after the launch and before the request is built, so this call is signed with a
  // secret the sandbox does not share.
  hub->payCenterAppSecret = "not-the-pay-center-secret-000000";
  auto launch = std::make_shared<LaunchPaypalRequest>(pay, Collect());
  launch->Post();
  ASSERT_TRUE(WaitForTexts(1));
  auto refused = PayCenterResponse::ToObject<PayCenterResponse>(texts[0]);
  EXPECT_TRUE(refused.IsFailed());
  EXPECT_EQ(refused.error->error_code, 401);
}

TEST_F(PayCenter, CardLaunchesCarryTheirHelpersAndCardDataStaysOutOfEveryLog) {
  // Created before the card data is added, so that anything logged while building, signing or
  // sending the request is captured.
  LogCapture log;
  auto card = std::make_shared<LaunchCreditCardRequest>(pay, Collect());
  card->AddParam("app_order_id", "o-1");
  card->AddParam("amount", 4.99);
  card->AddParam("card_number", "4111111111111111");
  card->AddParam("cvc", "737");
  card->useRawData = true;
  card->Post();
  ASSERT_TRUE(WaitForTexts(1));
  auto launched = PayCenterResponse::ToObject<LaunchCreditCardResponse>(texts[0]);
  ASSERT_FALSE(launched.IsFailed()) << texts[0];
  // The helpers arrive encrypted, and the app secret that signs requests is also the key that
  // opens them.
  auto scripts = launched.data.HelperToJavaScript(settings.payCenterAppSecret);
  ASSERT_TRUE(scripts);
  ASSERT_EQ(scripts->size(), 1u);
  // The helper decrypts to the script's Base64, whole, so that decoding it gives the script.
  EXPECT_NE(HelperFuncs::Base64StringToString((*scripts)[0].script).find("function all()"), std::string::npos)
      << (*scripts)[0].script;
  const auto call = sandbox.RequestsOf("payments/credit_card").at(0);
  EXPECT_EQ(call["shape"], "json");
  EXPECT_TRUE(call["signature_ok"].get<bool>());
  EXPECT_EQ(Param(call, "card_number"), "****1111");
  EXPECT_FALSE(log.Contains("4111111111111111"));
  EXPECT_FALSE(log.Contains(settings.payCenterAppSecret));
}

// Points the game at a loopback port nobody listens on, so attempts fail at connecting and no HTTP
// answer exists.
class UnreachablePayCenter : public NetFixture {
 protected:
  void SetUp() override { Launch("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort())); }
};

TEST_F(UnreachablePayCenter, APaypalLaunchTriesFiveTimesASecondApartThenEndsSilently) {
  int callbacks = 0;
  auto launch = std::make_shared<LaunchPaypalRequest>(pay, [&](const std::string&) { ++callbacks; });
  launch->waitName = "DepositInfoUI";
  LogCapture log;
  launch->Post();
  // Five attempts have four pauses between them, and the pause for this api is 1 second, hence the
  // lower bound of 4.0 on the game clock.
  const double started = scene.time().time();
  ASSERT_TRUE(SettleCalls(10, 60));
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "PayCenterHttpManager transport failed 【payments/paypal】:"), 5);
  EXPECT_GE(scene.time().time() - started, 4.0) << "four pauses of a second of game time";
  EXPECT_FALSE(overlay->Find("PayC_DepositInfoUI")->IsVisible());
  // No entry may remain after the last attempt, even though the call ended without a callback.
  EXPECT_TRUE(pay->uniqueAPIs.empty());
}
