// The deposit dialog and the deposits that are never lost, on the real main scene against
// the sandbox over loopback HTTP: buying a product, both PayPal launches, the pending-order
// store and its recovery after a lost answer or a restart.
#include <gtest/gtest.h>

#include "monetisation/DepositInfoUI.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/DepositRecovery.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WebViewCanvas.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/json/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "support/LogCapture.h"
#include "support/PaymentFixture.h"

namespace {

constexpr const char* kPaypal = "Canvas/DepositInfoUI/No_Main/Info/Channels/paypal";
constexpr const char* kClose = "Canvas/DepositInfoUI/No_Main/OnClose";
constexpr const char* kCheckoutClose = "Canvas/WebViewCanvas/Editor/Close";

class Deposit : public PaymentFixture {
 protected:
  void Relaunch() {
    Restart();
    Start();
  }
  DepositInfoUI& dialog() { return *DepositInfoUI::Instance(scene()); }
  std::string Price() { return dialog().text_amount->text(); }
  DepositRecovery& recovery() { return *game().gameObject().GetComponent<DepositRecovery>(); }
  // Runs until the recovery has had an answer (or given up) for every call it made.
  void Settled() {
    EXPECT_TRUE(WaitUntil([&] { return !recovery().busy(); }));
    EXPECT_TRUE(SettleCalls());
  }
  // Buys a product by PayPal up to the open checkout page; its order number.
  std::string LaunchPaypal(int product) {
    game().BuyProduct(product);
    Seconds(0.2);
    const size_t opened = Opened().size();
    EXPECT_TRUE(Click(kPaypal));
    EXPECT_TRUE(WaitUntil([&] { return Opened().size() > opened; }));
    return orders().checkout();
  }
  // The player leaves the checkout page's panel, which asks how the order stands, and then
  // the deposit dialog when it is still open.
  void LeaveCheckout() {
    EXPECT_TRUE(Click(kCheckoutClose));
    EXPECT_TRUE(SettleCalls());
    Click(kClose);
  }
};

}  // namespace

TEST_F(Deposit, AProductOutsideTheTableSellsProductOneAndThePriceIsInDollars) {
  Start();
  EXPECT_FALSE(dialog().IsShown()) << "the dialog hides itself once built";
  const std::pair<int, const char*> cases[] = {{0, "$5"}, {8, "$5"}, {1, "$5"}, {3, "$20"}, {7, "$500"}};
  for (const auto& [index, price] : cases) {
    game().BuyProduct(index);
    Frames(1);
    EXPECT_TRUE(dialog().IsShown());
    EXPECT_EQ(Price(), price) << index;
    EXPECT_EQ(dialog().commodity.extra_items.at("2"), index == 3 ? 2000 : index == 7 ? 50000 : 500);
  }
  EXPECT_TRUE(Click(kClose));
  EXPECT_FALSE(dialog().IsShown());
}

TEST_F(Deposit, APaypalPaymentThroughThePayCenterCreditsItsGemsOnce) {
  Start();
  const int gems = data().gems();
  const std::string order = LaunchPaypal(3);
  ASSERT_FALSE(order.empty());
  const auto launch = sandbox.RequestsOf("payments/paypal");
  ASSERT_EQ(launch.size(), 1u);
  EXPECT_TRUE(launch[0]["signature_ok"].get<bool>());
  EXPECT_EQ(launch[0]["params"].size(), 8u) << "the four of the launch, nonce, app_key, app_user_id, timestamp";
  EXPECT_TRUE(dialog().IsShown()) << "the dialog stays open while the player pays";
  ASSERT_NE(orders().Find(order), nullptr);
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Pending) << "written before the player pays";
  EXPECT_EQ(orders().Find(order)->product, 3);

  Checkout(Opened().back(), "pay");
  LeaveCheckout();
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == gems + 2000; }));
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Credited);
  // The hub's success for the same order, late, and a restart that asks again, credit nothing.
  FunctionDefine::Instance(scene())->OnChargeSucc(dialog().commodity);
  Relaunch();
  Settled();
  EXPECT_EQ(data().gems(), gems + 2000);
  EXPECT_EQ(store().GetInt("Gems"), gems + 2000);
}

TEST_F(Deposit, ALaunchThatCompletesAtOnceQueriesTheOrderAndClosesTheDialog) {
  sandbox.SetFault("payments/paypal", {{"step", "complete"}, {"times", 1}});
  Start();
  game().BuyProduct(2);
  Seconds(0.2);
  ASSERT_TRUE(Click(kPaypal));
  ASSERT_TRUE(WaitUntil([&] { return !dialog().IsShown(); }));
  EXPECT_EQ(data().gems(), 1000);
  EXPECT_TRUE(Opened().empty()) << "no page to open";
  EXPECT_EQ(sandbox.RequestsOf("client/orders/query").size(), 1u);
  Settled();
  EXPECT_EQ(data().gems(), 1000) << "the recovery finds the order credited";
}

TEST_F(Deposit, AnUnpaidAnswerToACompletedLaunchIsLoggedWithItsStateAndErrorAndKeepsTheDialog) {
  sandbox.SetFault("payments/paypal", {{"step", "complete"}, {"times", 1}});
  sandbox.SetFault(
      "client/orders/query",
      {{"body", R"({"info":"ok","status":1,"data":{"status":9},"error":{"error_code":7,"error_msg":"declined"}})"},
       {"times", 1}});
  Start();
  LogCapture log;
  game().BuyProduct(2);
  Seconds(0.2);
  ASSERT_TRUE(Click(kPaypal));
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("ConfirmResult: status="); }));
  EXPECT_TRUE(log.Contains("ConfirmResult: status=9 error_code=7 tips_msg=declined")) << log.All();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(data().gems(), 0);
  EXPECT_TRUE(dialog().IsShown()) << "the dialog stays for another try";
}

TEST_F(Deposit, PressingPaypalTwiceLaunchesOnce) {
  Start();
  game().BuyProduct(1);
  Seconds(0.2);
  EXPECT_TRUE(Click(kPaypal));
  Click(kPaypal);
  Frames(1);
  Click(kPaypal);
  ASSERT_TRUE(WaitUntil([&] { return !Opened().empty(); }));
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(sandbox.RequestsOf("payments/paypal").size(), 1u);
}

TEST_F(Deposit, WithoutThePayCenterPaypalCreatesAGameServerCharge) {
  settings.functionDefine.isPayCenter = false;
  Start();
  const int gems = data().gems();
  const std::string order = LaunchPaypal(1);
  const auto create = sandbox.RequestsOf("charge/create/");
  ASSERT_EQ(create.size(), 1u) << sandbox.Requests().dump();
  EXPECT_TRUE(create[0]["signature_ok"].get<bool>());
  EXPECT_TRUE(sandbox.RequestsOf("payments/paypal").empty());
  ASSERT_NE(orders().Find(order), nullptr);
  EXPECT_FALSE(orders().Find(order)->payCenter);
  LogCapture log;
  Checkout(Opened().back(), "pay");
  ASSERT_TRUE(Click(kCheckoutClose));
  // The commit names the order by the id the game server's creation gave; its answer credits
  // the order at once, and the player never reads "Failed".
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == gems + 500; }));
  const auto commits = sandbox.RequestsOf("charge/webview/commit", "order_id", NumberOf(order));
  EXPECT_EQ(commits.size(), 1u) << sandbox.Requests().dump();
  EXPECT_FALSE(log.Contains("Failed"));
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Credited);
}

TEST_F(Deposit, AnOrderPaidWhileTheGameWasDownIsCreditedAtTheNextStart) {
  Start();
  const std::string order = LaunchPaypal(4);
  Checkout(Opened().back(), "pay");
  Restart();  // the app died before it heard of the payment
  Start();
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 5000; }));
  Relaunch();
  Settled();
  EXPECT_EQ(data().gems(), 5000);
}

TEST_F(Deposit, TheOrderStateDecidesWhatRecoveryDoesAndAFailureIsReportedOnce) {
  struct Case {
    int state;
    bool restart;  // the app died on the checkout page; the next run's recovery settles the order
    DepositOrders::State after;
    int gems;
    int failures;  // the checkout reports an unpaid answer; the recovery only an order no screen reported
  };
  // clang-format off
  const Case cases[] = {
      {1, false, DepositOrders::State::Pending, 0, 1},  // Paying: still being paid
      {3, false, DepositOrders::State::Credited, 500, 0},
      {2, false, DepositOrders::State::Closed, 0, 1},  // PayFailed
      {9, false, DepositOrders::State::Closed, 0, 1},  // PayCancel
      {5, false, DepositOrders::State::Closed, 0, 1},  // PayBacked
      {9, true, DepositOrders::State::Closed, 0, 1},
      {1, true, DepositOrders::State::Pending, 0, 0},
      {0, false, DepositOrders::State::Pending, 0, 1},  // Creat: not paid yet, asked again
      {4, false, DepositOrders::State::Pending, 0, 1},  // PayBacking: a refund under way
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + (c.restart ? " after a restart" : ""));
    NewPlayer();
    sandbox.ClearFaults();
    Start();
    const std::string order = LaunchPaypal(1);
    ASSERT_TRUE(sandbox.MoveNewOrderTo(NumberOf(order), c.state));
    // The next run's answer comes after the test listens to the hub again.
    if (c.restart) sandbox.SetFault("client/orders/query", {{"delay_ms", 1000}, {"times", 1}});
    if (c.restart) Relaunch();
    else LeaveCheckout();
    Settled();
    EXPECT_EQ(orders().Find(order)->state, c.after);
    EXPECT_EQ(data().gems(), c.gems);
    EXPECT_EQ(failures, c.failures);
    // Asked again (the dialog closed, a resume): nothing more is reported.
    scene().BroadcastApplicationPause(true);
    scene().BroadcastApplicationPause(false);
    Settled();
    EXPECT_EQ(failures, c.failures);
  }
}

TEST_F(Deposit, AnOrderAnsweredCreatedAndPaidLaterIsCreditedOnce) {
  Start();
  const std::string order = LaunchPaypal(2);
  LeaveCheckout();  // the page was never opened: the order is only created
  Settled();
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Pending);
  ASSERT_TRUE(sandbox.MoveNewOrderTo(NumberOf(order), 3));
  scene().BroadcastApplicationPause(true);
  scene().BroadcastApplicationPause(false);
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 1000; }));
  Relaunch();
  Settled();
  EXPECT_EQ(data().gems(), 1000);
}

TEST_F(Deposit, AnOrderIsWrittenBeforeItsLaunchAndALaunchLostWithTheAppIsAskedAboutByItsOwnId) {
  sandbox.SetFault("payments/paypal", {{"delay_ms", 1500}, {"times", 1}});
  Start();
  game().BuyProduct(3);
  Seconds(0.2);
  ASSERT_TRUE(Click(kPaypal));
  Frames(1);
  const std::string order = orders().checkout();
  ASSERT_NE(orders().Find(order), nullptr);
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Launching);
  EXPECT_NE(store().GetString(DepositOrders::kStoreKey).find(order), std::string::npos)
      << "in the store before the answer";
  // The app dies while the pay center holds the launch; the player pays there all the same.
  ASSERT_TRUE(WaitUntil([&] { return !sandbox.Orders().empty(); }));
  const std::string number = sandbox.Orders()[0]["id"].get<std::string>();
  EXPECT_EQ(sandbox.Orders()[0]["app_order_id"], order);
  Restart();
  ASSERT_TRUE(sandbox.MoveNewOrderTo(number, 3));
  Start();
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 2000; }));
  EXPECT_EQ(sandbox.RequestsOf("payment/query", "app_order_id", order).size(), 1u);
  EXPECT_EQ(orders().Find(order)->id, number);
  Relaunch();
  Settled();
  EXPECT_EQ(data().gems(), 2000);
}

TEST_F(Deposit, AnOrderNoServerKnowsStaysUntilADayHasPassedAndIsThenGivenUpAndLogged) {
  sandbox.SetFault("payments/paypal", {{"status", 500}});  // the pay center took nothing
  Start();
  game().BuyProduct(1);
  Seconds(0.2);
  ASSERT_TRUE(Click(kPaypal));
  EXPECT_TRUE(SettleCalls());
  const std::string order = orders().checkout();
  Relaunch();
  Settled();
  ASSERT_NE(orders().Find(order), nullptr);
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Launching) << "unknown for now, not given up";
  EXPECT_FALSE(sandbox.RequestsOf("payment/query", "app_order_id", order).empty());
  Restart();
  {
    auto list = engine::json::Parse(store().GetString(DepositOrders::kStoreKey));
    for (auto& entry : list) entry["launched_at"] = entry["launched_at"].get<int64_t>() - 2 * 24 * 3600;
    store().SetString(DepositOrders::kStoreKey, engine::json::Dump(list));
  }
  LogCapture log;
  Start();
  Settled();
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Closed);
  EXPECT_TRUE(log.Contains("is more than a day old and no server knows it")) << log.All();
  EXPECT_EQ(data().gems(), 0);
}

TEST_F(Deposit, ANewOrderAnsweredWithTheNumberOfASettledOneIsCreditedToo) {
  Start();
  const std::string first = LaunchPaypal(1);
  Checkout(Opened().back(), "pay");
  LeaveCheckout();
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 500; }));
  // The pay center gives the next order the same number.
  sandbox.SetFault("payments/paypal", {{"order_no", NumberOf(first)}, {"times", 1}});
  const std::string second = LaunchPaypal(2);
  ASSERT_NE(second, first);
  EXPECT_EQ(NumberOf(second), NumberOf(first));
  Checkout(Opened().back(), "pay");
  LeaveCheckout();
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 1500; }));
  EXPECT_EQ(orders().Find(first)->state, DepositOrders::State::Credited);
  EXPECT_EQ(orders().Find(second)->state, DepositOrders::State::Credited);
  Relaunch();
  Settled();
  EXPECT_EQ(data().gems(), 1500);
}

TEST_F(Deposit, ALateAnswerCreditsTheOrderItNamesNotTheProductOnScreen) {
  sandbox.SetFault("payments/paypal", {{"step", "complete"}, {"times", 1}});
  sandbox.SetFault("client/orders/query", {{"delay_ms", 800}, {"times", 1}});
  Start();
  game().BuyProduct(1);
  Seconds(0.2);
  ASSERT_TRUE(Click(kPaypal));
  const std::string order = orders().checkout();
  // The player turns to product 2 while the answer about product 1's order is on its way.
  game().BuyProduct(2);
  ASSERT_TRUE(WaitUntil([&] { return data().gems() > 0; }));
  EXPECT_EQ(data().gems(), 500);
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Credited);
}

TEST_F(Deposit, OrdersStoredInTheOlderShapeStillLoadAndAreCredited) {
  Start();
  const std::string kept = LaunchPaypal(1);
  Checkout(Opened().back(), "pay");
  Restart();
  {
    // Stored before orders carried an amount; one before they carried the game's own id.
    auto list = engine::json::Parse(store().GetString(DepositOrders::kStoreKey));
    ASSERT_EQ(list.size(), 1u);
    list[0].erase("amount");
    list[0]["app_order_id"] = "";
    list[0]["state"] = 0;
    store().SetString(DepositOrders::kStoreKey, engine::json::Dump(list));
  }
  Start();
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 500; }));
  EXPECT_EQ(orders().Find(kept), nullptr);
  ASSERT_EQ(orders().Pending().size(), 0u);
}

TEST_F(Deposit, SettlingOneOrderLeavesThePausesOfTheOthersAlone) {
  Start();
  const std::string paying = LaunchPaypal(1);
  ASSERT_TRUE(sandbox.MoveNewOrderTo(NumberOf(paying), 1));
  LeaveCheckout();
  const std::string cancelled = LaunchPaypal(2);
  ASSERT_TRUE(sandbox.MoveNewOrderTo(NumberOf(cancelled), 9));
  const size_t before = sandbox.RequestsOf("client/orders/query", "order_no", NumberOf(paying)).size();
  Relaunch();
  // Asked in launch order: the first is still being paid and waits five seconds for its next
  // question; the second closes, and its failure report must not cut that pause short.
  ASSERT_TRUE(WaitUntil([&] { return orders().Find(cancelled)->state == DepositOrders::State::Closed; }));
  Seconds(2);
  EXPECT_EQ(sandbox.RequestsOf("client/orders/query", "order_no", NumberOf(paying)).size(), before + 1);
  EXPECT_TRUE(WaitUntil(
      [&] { return sandbox.RequestsOf("client/orders/query", "order_no", NumberOf(paying)).size() == before + 2; }));
}

TEST_F(Deposit, NoOrderIsAskedAboutWhileTheCheckoutIsOnScreen) {
  Start();
  // An order still being paid, which the recovery keeps asking about.
  const std::string earlier = LaunchPaypal(1);
  ASSERT_TRUE(sandbox.MoveNewOrderTo(NumberOf(earlier), 1));
  LeaveCheckout();
  Settled();
  const size_t queries = sandbox.RequestsOf("client/orders/query").size();
  // A second order's checkout stays on screen while no dialog is shown under it (the page
  // covers the dialog's controls, so it is closed from code here).
  const std::string order = LaunchPaypal(2);
  dialog().CloseUI();
  Frames(1);
  ASSERT_FALSE(dialog().IsShown());
  ASSERT_TRUE(WebViewCanvas::Instance(scene())->IsVisible());
  scene().BroadcastApplicationPause(true);
  scene().BroadcastApplicationPause(false);
  Seconds(6);
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(sandbox.RequestsOf("client/orders/query").size(), queries) << "the page's own query comes first";
  Checkout(Opened().back(), "pay");
  ASSERT_TRUE(Click(kCheckoutClose));
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 1000; }));
  Settled();
  EXPECT_GT(sandbox.RequestsOf("client/orders/query").size(), queries + 1)
      << "once the page is gone, the recovery asks";
  EXPECT_EQ(orders().Find(earlier)->state, DepositOrders::State::Pending);
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Credited);
}

TEST_F(Deposit, ALostAnswerIsAskedAgainWithPauses) {
  Start();
  const std::string order = LaunchPaypal(1);
  Checkout(Opened().back(), "pay");
  sandbox.SetFault("client/orders/query", {{"status", 500}, {"times", 2}});
  LeaveCheckout();
  Settled();
  EXPECT_EQ(data().gems(), 0) << "the first answer was an error";
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 500; })) << "asked again after 5 and 15 seconds";
  EXPECT_EQ(sandbox.RequestsOf("client/orders/query").size(), 3u);
}

TEST_F(Deposit, AnOrderAServerKnowsIsNeverGivenUpAndPastItsFirstDayIsAskedAtMostHourly) {
  Start();
  const std::string order = LaunchPaypal(2);
  const std::string number = NumberOf(order);
  ASSERT_TRUE(sandbox.MoveNewOrderTo(number, 1));  // the player is paying still
  Restart();
  {
    auto list = engine::json::Parse(store().GetString(DepositOrders::kStoreKey));
    for (auto& entry : list) entry["launched_at"] = entry["launched_at"].get<int64_t>() - 2 * 24 * 3600;
    store().SetString(DepositOrders::kStoreKey, engine::json::Dump(list));
  }
  auto asked = [&] { return sandbox.RequestsOf("client/orders/query", "order_no", number).size(); };
  const size_t before = asked();
  Start();
  Settled();
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Pending) << "two days old and still paying: kept";
  EXPECT_EQ(asked(), before + 1);

  // Woken again within the hour (the app back in front), it is not asked again.
  scene().BroadcastApplicationPause(true);
  scene().BroadcastApplicationPause(false);
  Seconds(130);
  Settled();
  EXPECT_EQ(asked(), before + 1);

  // An hour on it is asked again, and a payment that landed in between is credited once.
  ASSERT_TRUE(sandbox.MoveNewOrderTo(number, 3));
  main().loop().RunFrame(DepositRecovery::kLateAskSeconds);
  Settled();
  EXPECT_EQ(asked(), before + 2);
  EXPECT_EQ(data().gems(), 1000);
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Credited);
}

TEST_F(Deposit, AnUnreadableOrderListIsKeptAsideNotOverwritten) {
  store().SetString(DepositOrders::kStoreKey, "[{\"id\":");
  LogCapture log;
  Start();
  EXPECT_EQ(store().GetString(DepositOrders::kUnreadableKey), "[{\"id\":");
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_TRUE(orders().Pending().empty());
}

TEST_F(Deposit, TheContactButtonOpensTheSupportMail) {
  Start();
  game().BuyProduct(1);
  Seconds(0.2);
  ASSERT_TRUE(Click("Canvas/DepositInfoUI/No_Main/Contact/Button"));
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(Opened()[0].starts_with("mailto:support@warlanes.test?subject=Contact%20us&body=ID:")) << Opened()[0];
}

TEST_F(Deposit, TheDialogFitsEveryScreenShape) {
  settings.testPayments = true;
  Start();
  game().BuyProduct(7);
  auto onScreen = [&](const std::string& path) {
    engine::Vec3 corners[4];
    engine::RectTransform::Of(*scene().Find(path))->GetWorldCorners(corners);
    return engine::Rect2D{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  };
  for (engine::Vec2 screen : {engine::Vec2{1920, 1080}, {2400, 1080}, {1024, 768}}) {
    scene().SetScreenSize(screen);
    Frames(2);
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    const engine::Rect2D box = onScreen("Canvas/DepositInfoUI/No_Main");
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.max().x, screen.x);
    EXPECT_LE(box.max().y, screen.y);
    // No two of its texts and controls overlap.
    const char* parts[] = {
        "TestTag",       "Title", "OnClose", "Info/Amount", "Info/Channels/paypal", "Info/Channels/credit_card",
        "Contact/Button"};
    for (size_t i = 0; i < std::size(parts); ++i) {
      for (size_t j = i + 1; j < std::size(parts); ++j) {
        const char* a = parts[i];
        const char* b = parts[j];
        const engine::Rect2D ra = onScreen(std::string("Canvas/DepositInfoUI/No_Main/") + a);
        const engine::Rect2D rb = onScreen(std::string("Canvas/DepositInfoUI/No_Main/") + b);
        const bool apart = ra.max().x <= rb.x || rb.max().x <= ra.x || ra.max().y <= rb.y || rb.max().y <= ra.y;
        EXPECT_TRUE(apart) << a << " and " << b;
      }
    }
  }
}

// Every bad answer of the PayPal launch and of its order query ends in the failure report (or,
// for a connection that keeps dying, in silence after the last attempt), never in a crash, a
// hang or gems; the dialog stays open for another try.
TEST_F(Deposit, BadAnswersEndInTheFailureReportAndCreditNothing) {
  // clang-format off
  const std::vector<BadAnswer> rows = {
      {"payments/paypal", {{"status", 500}}, true, 0},
      {"payments/paypal", {{"garbage", true}}, true, 0},
      {"payments/paypal", {{"code", 402}}, true, 0},
      {"payments/paypal", {{"drop", true}}, false, 0},
      {"payments/paypal", {{"step", "unheard_of"}}, false, 0},
      {"client/orders/query", {{"status", 500}}, true, 1},
      {"client/orders/query", {{"garbage", true}}, true, 1},
      {"client/orders/query", {{"code", 404}}, true, 1},
      {"client/orders/query", {{"drop", true}}, false, 0},
  };
  // clang-format on
  ExpectEachBadAnswerFails(
      rows,
      [&](const BadAnswer& row) {
        // The query is reached through a launch that completes at once.
        if (row.api == "client/orders/query") sandbox.SetFault("payments/paypal", {{"step", "complete"}});
        game().BuyProduct(3);
        Seconds(0.2);
        ASSERT_TRUE(Click(kPaypal));
      },
      [&](const BadAnswer&, const LogCapture&) {
        Settled();
        EXPECT_TRUE(dialog().IsShown());
      });
}

// Answers of the game server that no reader may take: cut short, trailing bytes, the wrong
// types, nested too deep, too many values.
std::vector<BadAnswer> UnreadableAnswers(const std::string& api, const std::string& goodData, int failures) {
  const std::string good = R"({"code":0,"time":1,"message":"ok","data":)" + goodData + "}";
  std::string deep = R"({"code":0,"time":1,"message":"ok","data":)";
  for (int i = 0; i < 100; ++i) deep += "{\"a\":";
  deep += "0" + std::string(100, '}') + "}";
  std::string many = R"({"code":0,"time":1,"message":"ok","data":{"order_id":"x","list":[)";
  for (int i = 0; i < 100001; ++i) many += i ? ",0" : "0";
  many += "]}}";
  std::vector<BadAnswer> rows = {
      {api, {{"status", 500}}, true, failures},
      {api, {{"garbage", true}}, true, failures},
      {api, {{"code", 402}}, true, failures},
      {api, {{"drop", true}}, true, failures},  // given up after its attempts
      {api, {{"truncate", 30}}, true, failures},
      {api, {{"body", good + "}"}}, true, failures},
      {api, {{"body", good + " trailing"}}, true, failures},
      {api, {{"body", R"({"code":"0","time":1,"message":"ok","data":)" + goodData + "}"}}, true, failures},
      {api, {{"body", R"({"code":0,"time":1,"message":"ok","data":[1,2]})"}}, true, failures},
      {api, {{"body", R"({"time":1,"message":"ok","data":)" + goodData + "}"}}, true, failures},
      {api, {{"body", deep}}, true, failures},
      {api, {{"body", many}}, true, failures},
      {api, {{"body", "[]"}}, true, failures},
      {api, {{"body", ""}}, true, failures},
  };
  return rows;
}

// The same through the game server (no pay center): its charge creation and the checkout's
// commit. A paid order whose commit answer cannot be read is not credited on its word.
TEST_F(Deposit, BadGameServerAnswersEndInTheFailureReportAndCreditNothing) {
  settings.functionDefine.isPayCenter = false;
  const std::string created =
      R"({"step":"webview","charge_id":1,"order_id":"x","url":"http://127.0.0.1:1/checkout/x","monitor":{"sub_string":["sandbox_pay_done"]}})";
  std::vector<BadAnswer> rows = UnreadableAnswers("charge/create/", created, 0);
  for (BadAnswer& row :
       UnreadableAnswers("charge/webview/commit", R"({"status":3,"order_id":"x","step":"complete"})", 1)) {
    rows.push_back(std::move(row));
  }
  // Wrong types where the commit's order state belongs: a text, a fraction, a list.
  for (const char* status : {R"("3")", "3.5", "[3]", "null"}) {
    rows.push_back({"charge/webview/commit",
                    {{"body", std::string(R"({"code":0,"time":1,"message":"ok","data":{"status":)") + status + "}}"}},
                    true,
                    1});
  }
  ExpectEachBadAnswerFails(
      rows,
      [&](const BadAnswer& row) {
        game().BuyProduct(3);
        Seconds(0.2);
        const size_t opened = Opened().size();
        ASSERT_TRUE(Click(kPaypal));
        if (row.api != "charge/webview/commit") return;
        // The order is paid for real; only the commit's answer is bad.
        ASSERT_TRUE(WaitUntil([&] { return Opened().size() > opened; }));
        Checkout(Opened().back(), "pay");
        ASSERT_TRUE(Click(kCheckoutClose));
      },
      [&](const BadAnswer&, const LogCapture&) {
        Settled();
        EXPECT_FALSE(WebViewCanvas::Instance(scene())->IsVisible());
      });
}
