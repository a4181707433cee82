// The card dialog on the real main scene against the sandbox over loopback HTTP: the hand-over
// from the deposit dialog and back, the six fields and the confirm button, the card launch
// with its parameters, every answered step, the return from the external browser, the CVC
// help, and card data kept out of the logs and the store.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/TestPayments.h"
#include "monetisation/CreditCardUI.h"
#include "monetisation/DepositInfoUI.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WebViewCanvas.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/json/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/PaymentFixture.h"
#include "support/TempDir.h"
#include "ui/home/TopView.h"
#include "warlanes-sandbox/Sandbox.h"

namespace {

constexpr const char* kCredit = "Canvas/DepositInfoUI/No_Main/Info/Channels/credit_card";
constexpr const char* kConfirm = "Canvas/CreditCardUI/No_Main/OnConfirm";
constexpr const char* kClose = "Canvas/CreditCardUI/No_Main/_OnClose_";
// The trailing slash matters: Field() appends a field's object name straight to this path.
constexpr const char* kFields = "Canvas/CreditCardUI/No_Main/ScrollView/Content/";
constexpr const char* kCommit = "Canvas/WebViewCanvas/Editor/Commit";

// A test card: Luhn-valid, typed with a two-digit year.
struct Card {
  std::string number = "4111111111111111";
  std::string date = "1230";  // shown as 12/30
  std::string cvc = "918";
  std::string first = "Ann";
  std::string last = "Lee";
  std::string email = "Ann.Lee@Example.com";
};

// Fixture for the card dialog. The accessors look their object up in the current scene on each
// call and keep no pointer, so they can be used again after a test has started the game anew.
class CardDialog : public PaymentFixture {
 protected:
  CreditCardUI& card() { return *CreditCardUI::Instance(scene()); }
  DepositInfoUI& deposit() { return *DepositInfoUI::Instance(scene()); }
  engine::Button& confirm() { return *scene().Find(kConfirm)->GetComponent<engine::Button>(); }
  engine::GameObject& Field(const std::string& name) { return *scene().Find(kFields + name); }
  // The same Notice object carries both the error text and the right mark of a valid field, so
  // true means only that something is shown. To tell an error from a mark, read Notice/Text as
  // well.
  bool NoticeShown(const std::string& field) { return Field(field).Find("Notice")->activeSelf(); }

  // Opens the card dialog for `product` through the deposit dialog's card button.
  void OpenCard(int product) {
    // Goes through the deposit dialog because that is where the card dialog gets its product from.
    // A failed ASSERT in this helper ends the helper only, and the calling test runs on.
    game().BuyProduct(product);
    Seconds(0.2);
    ASSERT_TRUE(Click(kCredit));
    Frames(2);
    ASSERT_TRUE(card().IsShown());
  }
  // Presses the field and types `text` one character a frame.
  void Type(const std::string& field, const std::string& text) {
    // The press gives the field the focus. Typed text goes to the scene's input and not to a named
    // field, so without the press it would not be sure to land here.
    ASSERT_TRUE(engine::ui::Click(Field(field)));
    for (char c : text) {
      scene().input().TypeText(std::string(1, c));
      // A frame after each character lets the field rework its text while it grows, as with a
      // keyboard: 1230 becomes 12/30.
      Frames(1);
    }
  }
  void Fill(const Card& c) {
    Type("InputField_Number", c.number);
    Type("InputField_Date", c.date);
    Type("InputField_CVC", c.cvc);
    Type("InputField_First", c.first);
    Type("InputField_Last", c.last);
    Type("InputField_Email", c.email);
    // Type() runs no frame after the press when its text is empty, so this one makes sure that the
    // last field's state is taken in before a test looks at the confirm button.
    Frames(1);
  }
  // Counts the order queries in the sandbox's request list so far. Tests that run several cases
  // take the count first and compare the difference.
  size_t Queries() { return sandbox.RequestsOf("client/orders/query").size(); }
  // The store's file as it stands on disk, its write-ahead log included.
  std::string StoreBytes() {
    // Saving first puts pending values on disk. Recent writes may still sit in the -wal file and
    // not in the main one, so both are read; a file that does not exist adds nothing to the
    // result.
    store().Save();
    std::string all;
    for (const auto& file : {store().File(), std::filesystem::path(store().File().string() + "-wal")}) {
      std::ifstream in(file, std::ios::binary);
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
};

std::string Param(const engine::json::Value& call, const std::string& key) {
  for (const auto& pair : call["params"]) {
    if (pair[0] == key) return pair[1].get<std::string>();
  }
  return "<none>";
}

}  // namespace

TEST_F(CardDialog, TheCardButtonHandsOverAndClosingReopensTheDepositDialog) {
  Start();
  EXPECT_FALSE(card().IsShown()) << "the dialog hides itself once built";
  OpenCard(3);
  EXPECT_FALSE(deposit().IsShown());
  EXPECT_EQ(card().commodity.id, 3);
  // Leaves digits behind, so that the check at the end finds an emptied field and not one that was
  // never filled.
  Type("InputField_Number", "4111");
  ASSERT_TRUE(Click(kClose));
  Frames(1);
  EXPECT_FALSE(card().IsShown());
  ASSERT_TRUE(deposit().IsShown()) << "closing goes back to the deposit dialog";
  // The product makes the round trip: 3 went to the card dialog and comes back to the deposit
  // dialog.
  EXPECT_EQ(deposit().commodity.id, 3);
  ASSERT_TRUE(Click(kCredit));
  Frames(1);
  EXPECT_EQ(card().if_cardnumber->Value(), "") << "the fields are emptied each time it opens";
}

TEST_F(CardDialog, ConfirmWorksOnlyWhileAllSixFieldsHold) {
  Start();
  OpenCard(1);
  Card c;
  // Five good fields and an empty one: the count must stop at 5, one short of what the confirm
  // button needs.
  c.email.clear();
  Fill(c);
  // A space follows every group of four digits, the last one too, hence the space at the end.
  EXPECT_EQ(card().if_cardnumber->Value(), "4111 1111 1111 1111 ");
  EXPECT_EQ(card().if_carddate->Value(), "12/30");
  EXPECT_EQ(card().checkCount, 5);
  EXPECT_FALSE(confirm().IsInteractable());
  EXPECT_FALSE(NoticeShown("InputField_Email")) << "an empty field shows no notice";
  EXPECT_TRUE(NoticeShown("InputField_CVC")) << "a valid field shows its right mark";
  // The result is not asserted, since a greyed button may refuse the press. Settling the calls
  // afterwards gives a wrongly sent launch the time to show up in the request list.
  Click(kConfirm);
  ASSERT_TRUE(SettleCalls());
  EXPECT_TRUE(sandbox.RequestsOf("payments/credit_card").empty()) << "a greyed confirm launches nothing";

  Type("InputField_Email", "ann@mail.com");
  Frames(1);
  EXPECT_EQ(card().checkCount, 6);
  EXPECT_TRUE(confirm().IsInteractable());
  // The press, the "\b" text and the Backspace key together take off one digit, so 918 becomes 91.
  // That is no longer an accepted CVC, and the confirm button must grey again although it was
  // enabled a moment before.
  Type("InputField_CVC", "\b");
  scene().input().PressKey(engine::Key::Backspace);
  Frames(1);
  scene().input().ReleaseKey(engine::Key::Backspace);
  Frames(1);
  EXPECT_EQ(card().if_cardcvc->Value(), "91");
  EXPECT_FALSE(confirm().IsInteractable());
  EXPECT_EQ(Field("InputField_CVC").Find("Notice/Text")->GetComponent<engine::Text>()->text(),
            "Please enter the correct credit card CVC");
}

TEST_F(CardDialog, APaidCardOrderThroughTheCheckoutCreditsOnceAndClosesBothDialogs) {
  Start();
  OpenCard(3);
  Fill(Card());
  // The credit is checked against this starting amount: product 3 adds 2000 gems.
  const int gems = data().gems();
  // Pressed twice in one frame and once more a frame later: one launch.
  ASSERT_TRUE(Click(kConfirm));
  // Neither this press nor the one a frame later is asserted, because a refused press is a good
  // outcome; what counts is the number of launches below.
  Click(kConfirm);
  Frames(1);
  Click(kConfirm);
  ASSERT_TRUE(WaitUntil([&] { return !Opened().empty(); }));
  // Lets a second launch arrive, if the extra presses caused one, before the requests are counted.
  ASSERT_TRUE(SettleCalls());
  const auto launches = sandbox.RequestsOf("payments/credit_card");
  ASSERT_EQ(launches.size(), 1u);
  const auto& launch = launches[0];
  EXPECT_TRUE(launch["signature_ok"].get<bool>());
  // The names are compared as an ordered list, so a parameter that is added, missing or moved
  // fails the test, not just a wrong value.
  std::vector<std::string> keys;
  for (const auto& pair : launch["params"]) keys.push_back(pair[0].get<std::string>());
  const std::vector<std::string> expected = {"nonce",        "app_key",  "app_user_id", "app_order_id", "amount",
                                             "callback_url", "currency", "country",     "card_number",  "cvc",
                                             "year",         "month",    "first_name",  "last_name",    "email",
                                             "white_list",   "timestamp"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(Param(launch, "amount"), "20");
  EXPECT_EQ(Param(launch, "country"), "US");
  EXPECT_EQ(Param(launch, "callback_url"), "http://127.0.0.1:8787/pay/return") << "the configured one";
  EXPECT_EQ(Param(launch, "first_name"), "Ann");
  // The request list hides these values, so here they can only be seen to be present.
  // TheCardLaunchCarriesTheTypedCardWithTheYearInFourDigits checks what was really sent.
  for (const char* masked : {"cvc", "year", "month", "email"}) EXPECT_EQ(Param(launch, masked), "***") << masked;
  EXPECT_EQ(Param(launch, "card_number"), "****1111") << "the server's request list keeps the last four digits";

  // The number of the order whose checkout is open. It is kept now because the order's record is
  // read again after the credit.
  const std::string order = orders().checkout();
  ASSERT_NE(orders().Find(order), nullptr) << "written before the player pays";
  EXPECT_EQ(orders().Find(order)->channel, "credit_card");
  WebViewCanvas& checkout = *WebViewCanvas::Instance(scene());
  EXPECT_EQ(checkout.webViewParams.deposite_type, "credit_card");
  ASSERT_EQ(checkout.webViewParams.javascripts.size(), 1u);
  // rfind with position 0 looks at the start of the text only, so a result of 0 means that the
  // script begins with these words.
  EXPECT_EQ(checkout.webViewParams.javascripts[0].script.rfind("function all()", 0), 0u)
      << "the page script arrives whole, decoded";

  // The order is paid on the sandbox's page first and Commit is pressed after that, so the commit
  // finds a paid order.
  Checkout(Opened().back(), "pay");
  ASSERT_TRUE(Click(kCommit));
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == gems + 2000; }));
  Frames(2);
  EXPECT_FALSE(card().IsShown());
  EXPECT_FALSE(deposit().IsShown()) << "a paid card order does not reopen the deposit dialog";
  EXPECT_EQ(orders().Find(order)->state, DepositOrders::State::Credited);
  // The credit says so on screen for a moment, once.
  const engine::Text& credit = *ui().topView->gemCreditTxt;
  EXPECT_TRUE(credit.gameObject().activeInHierarchy());
  EXPECT_EQ(credit.text(), "+2000 gems");
  // Long enough for the credit text to go away and for a second credit, if one were under way, to
  // arrive; the gems are then compared once more.
  Seconds(3);
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(data().gems(), gems + 2000);
  EXPECT_FALSE(credit.gameObject().activeSelf());
}

// The launch as the server read it, before its request list masked the card data: the game's
// own test payment server, in this process, shows each call to the test as it arrives.
TEST_F(CardDialog, TheCardLaunchCarriesTheTypedCardWithTheYearInFourDigits) {
  // Both accepted date forms: 1230 reads as 12/30 and goes as 2030, while 122031 reads as 12/2031
  // and keeps its four digits.
  struct Case {
    const char* date;  // typed
    const char* year;  // sent
  } cases[] = {{"1230", "2030"}, {"122031", "2031"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    NewPlayer();
    // Declared before the server, so that they outlive its threads.
    std::mutex mutex;
    std::vector<sandbox::Sandbox::Params> launches;
    TempDir folder;
    std::string error;
    auto payments = app::TestPayments::Start(settings.functionDefine, folder.path(), error);
    ASSERT_TRUE(payments) << error;
    payments->server().ObserveCalls([&](const std::string& api, const sandbox::Sandbox::Params& params) {
      // The observer runs on the server's threads while the test reads the list on its own, so the
      // waiting condition below takes the same lock.
      std::lock_guard lock(mutex);
      if (api == "payments/credit_card") launches.push_back(params);
    });
    // Has to be set before Start(), so that the game launches its payment at this server and not
    // at the fixture's sandbox.
    settings.functionDefine.payCenterUrl = payments->root();
    Start();
    OpenCard(1);
    Card card;
    card.date = c.date;
    Fill(card);
    ASSERT_TRUE(Click(kConfirm));
    auto launched = [&] {
      std::lock_guard lock(mutex);
      return !launches.empty();
    };
    ASSERT_TRUE(WaitUntil(launched));
    // A map for reading by name. A parameter that was not sent reads as an empty text and fails
    // its comparison.
    std::map<std::string, std::string> sent(launches[0].begin(), launches[0].end());
    EXPECT_EQ(sent["card_number"], "4111111111111111") << "the digits without the grouping spaces";
    EXPECT_EQ(sent["cvc"], "918");
    EXPECT_EQ(sent["year"], c.year) << "a two-digit year goes as 20 and the two digits";
    EXPECT_EQ(sent["month"], "12");
    EXPECT_EQ(sent["email"], "ann.lee@example.com");
    EXPECT_EQ(sent["last_name"], "Lee");
  }
}

TEST_F(CardDialog, EachAnsweredStepTakesItsWay) {
  // The three ways a launch can go without a page to open: "complete" asks about the order,
  // credits it and hides the dialog; "wait_form" reports one failure; an unknown step changes
  // nothing and leaves the dialog open.
  struct Case {
    const char* step;
    int gems;      // credited for product 1
    int failures;  // the hub's failure events
    size_t queries;
    bool cardShown;
  } cases[] = {
      {"complete", 500, 0, 1, false},
      {"wait_form", 0, 1, 0, true},
      {"risk_control", 0, 0, 0, true},  // a step it does not know: nothing
  };
  for (const Case& c : cases) {
    NewPlayer();
    sandbox.SetFault("payments/credit_card", {{"step", c.step}, {"times", 1}});
    Start();
    // Counts from before this case, so that requests of earlier cases are not taken for its own.
    const size_t launches = sandbox.RequestsOf("payments/credit_card").size();
    const size_t queries = Queries();
    OpenCard(1);
    Fill(Card());
    ASSERT_TRUE(Click(kConfirm)) << c.step;
    // Every answered step is followed to its end: the query a completed launch makes, and its answer.
    ASSERT_TRUE(WaitUntil([&] { return sandbox.RequestsOf("payments/credit_card").size() > launches; })) << c.step;
    ASSERT_TRUE(SettleCalls(2)) << c.step;
    // An absolute amount is enough here, because NewPlayer() began the case without gems.
    EXPECT_EQ(data().gems(), c.gems) << c.step;
    EXPECT_EQ(failures, c.failures) << c.step;
    EXPECT_EQ(Queries() - queries, c.queries) << c.step;
    EXPECT_EQ(card().IsShown(), c.cardShown) << c.step;
    EXPECT_TRUE(Opened().empty()) << c.step;
  }
}

TEST_F(CardDialog, AfterTheExternalBrowserTheOrderIsAskedAboutOnceOnResume) {
  sandbox.SetFault("payments/credit_card", {{"step", "browser"}, {"times", 1}});
  Start();
  OpenCard(2);
  Fill(Card());
  ASSERT_TRUE(Click(kConfirm));
  ASSERT_TRUE(WaitUntil([&] { return !Opened().empty(); }));
  // The dialog remembers that the player went to the browser. This flag is what the resume below
  // acts on, and it must be down again once the order has been asked about.
  EXPECT_TRUE(card().IsBrowserMode);
  EXPECT_TRUE(card().IsShown());
  Seconds(2);
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(Queries(), 0u) << "nothing is asked while the player is away";

  // Pays while the game has not yet been told that the player left and came back, so the single
  // query on resume already finds the order paid.
  Checkout(Opened().back(), "pay");
  scene().BroadcastApplicationPause(true);
  Frames(1);
  scene().BroadcastApplicationPause(false);
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 1000; }));
  // A second leave and return. The first one ended browser mode, so this one must not send another
  // query; the three seconds after it give a stray one time to appear.
  scene().BroadcastApplicationPause(true);
  scene().BroadcastApplicationPause(false);
  Seconds(3);
  ASSERT_TRUE(SettleCalls());
  EXPECT_EQ(Queries(), 1u) << "exactly one order query";
  EXPECT_FALSE(card().IsBrowserMode);
  EXPECT_FALSE(card().IsShown());
  EXPECT_EQ(data().gems(), 1000);
}

TEST_F(CardDialog, BadAnswersEndInTheFailureReportAndCreditNothing) {
  // clang-format off
  const std::vector<BadAnswer> rows = {
      {"payments/credit_card", {{"status", 500}}, true, 0},
      {"payments/credit_card", {{"garbage", true}}, true, 0},
      {"payments/credit_card", {{"code", 402}}, true, 0},
      {"client/orders/query", {{"status", 500}}, true, 1},
      {"client/orders/query", {{"garbage", true}}, true, 1},
      {"client/orders/query", {{"code", 404}}, true, 1},
  };
  // clang-format on
  size_t queries = 0;
  // The first function brings the game to the spoiled call, the second checks what is special to
  // this dialog once the row has run. They share the query count, which the first sets anew for
  // each row.
  ExpectEachBadAnswerFails(
      rows,
      [&](const BadAnswer& row) {
        // The query is reached through a launch that completes at once.
        if (row.api == "client/orders/query") sandbox.SetFault("payments/credit_card", {{"step", "complete"}});
        queries = Queries();
        OpenCard(1);
        Fill(Card());
        ASSERT_TRUE(Click(kConfirm));
      },
      [&](const BadAnswer& row, const LogCapture& log) {
        const bool launch = row.api == "payments/credit_card";
        // A refused launch names no order, so there is nothing to ask about.
        EXPECT_EQ(log.Contains("ConfirmCommit_PayC order_no = null"), launch);
        // A launch that fails stops before the query, which gives 0. When the query itself is
        // spoiled it was still sent once, which gives 1.
        EXPECT_EQ(Queries() - queries, launch ? 0u : 1u);
        EXPECT_TRUE(card().IsShown()) << "the dialog stays for another try";
      });
}

TEST_F(CardDialog, TheCvcHelpGrowsShowsForTwoSecondsAndShrinksOrClosesOnAPress) {
  Start();
  OpenCard(1);
  engine::GameObject& bubble = *Field("InputField_CVC").Find("FloatCVC");
  // A separate object beside the dialog's body that is active only along with the bubble and takes
  // the press that closes it early.
  engine::GameObject& catcher = *scene().Find("Canvas/CreditCardUI/ClickCVC");
  EXPECT_FALSE(bubble.activeSelf());
  ASSERT_TRUE(engine::ui::Click(*Field("InputField_CVC").Find("Title/HelpBtn")));
  Frames(1);
  EXPECT_TRUE(bubble.activeSelf());
  EXPECT_TRUE(catcher.activeSelf());
  // One frame in, the bubble is still growing: below half height now, at full height 0.35 seconds
  // later.
  EXPECT_LT(bubble.transform().localScale().y, 0.5f);
  Seconds(0.35);
  EXPECT_FLOAT_EQ(bubble.transform().localScale().y, 1);
  // About 1.85 seconds after the press the bubble must still be there. The next 0.8 seconds bring
  // it to about 2.65, past the two-second stay and the shrinking.
  Seconds(1.5);
  EXPECT_TRUE(bubble.activeSelf()) << "it stays for two seconds";
  Seconds(0.8);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_FALSE(catcher.activeSelf());

  ASSERT_TRUE(engine::ui::Click(*Field("InputField_CVC").Find("Title/HelpBtn")));
  Seconds(0.4);
  // Pressed 0.4 seconds after opening, so the bubble is gone by about 0.7 seconds, which the
  // two-second stay could not have caused.
  ASSERT_TRUE(engine::ui::Click(catcher));
  Seconds(0.3);
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_FALSE(catcher.activeSelf());
}

TEST_F(CardDialog, TypedCardDataNeverReachesALogLineOrTheStore) {
  sandbox.SetFault("payments/credit_card", {{"step", "complete"}, {"times", 1}});
  Start();
  // Begins before the dialog opens, so that lines written while the card is being typed are heard
  // as well.
  LogCapture log;
  OpenCard(1);
  Card c;
  // The six-digit form makes the shown date 12/2031, a text that is unlikely to turn up in the log
  // or the store by chance.
  c.date = "122031";
  Fill(c);
  ASSERT_TRUE(Click(kConfirm));
  ASSERT_TRUE(WaitUntil([&] { return data().gems() == 500; }));
  // Without this the checks below would pass on a log that caught nothing.
  ASSERT_TRUE(log.Contains("OnConfirm_PayC.order_no")) << "the log is heard";
  const std::string stored = StoreBytes();
  // The number is looked for both plain and grouped, and the address as it is sent. The bare
  // digits 918 could be part of some other number, so the CVC is looked for only in quotes or
  // after its name.
  for (const std::string& secret :
       {std::string("4111111111111111"), std::string("4111 1111"), std::string("ann.lee@example.com"),
        std::string("12/2031"), std::string("\"918\""), std::string("cvc=918")}) {
    EXPECT_FALSE(log.Contains(secret)) << secret;
    EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
  }
}
