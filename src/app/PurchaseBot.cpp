#include "app/PurchaseBot.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ostream>

#include "app/PressControl.h"
#include "battle/GameManager.h"
#include "monetisation/CreditCardUI.h"
#include "monetisation/DepositInfoUI.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/FunctionDefine.h"
#include "monetisation/WebViewCanvas.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "progress/DataManager.h"
#include "ui/BottomTabItem.h"
#include "ui/BottomView.h"
#include "ui/ShopView.h"
#include "ui/TopView.h"
#include "ui/UIManager.h"

namespace app {
namespace {

constexpr const char* kShopTab = "Canvas/BottomView/Bar/StoreTab";
constexpr const char* kPaypal = "Canvas/DepositInfoUI/No_Main/Info/Channels/paypal";
constexpr const char* kClose = "Canvas/DepositInfoUI/No_Main/OnClose";
constexpr const char* kCredit = "Canvas/DepositInfoUI/No_Main/Info/Channels/credit_card";
constexpr const char* kCardFields = "Canvas/CreditCardUI/No_Main/ScrollView/Content/";
constexpr const char* kCardConfirm = "Canvas/CreditCardUI/No_Main/OnConfirm";
constexpr const char* kCardClose = "Canvas/CreditCardUI/No_Main/_OnClose_";
constexpr const char* kCheckoutClose = "Canvas/WebViewCanvas/Editor/Close";
// A tab page takes presses once it has faded in.
constexpr double kPageSettle = 0.3;
// The dialog takes presses once its first frames have passed.
constexpr double kDialogSettle = 0.2;
// A product button whose dialog has not opened by then has failed.
constexpr double kDialogTimeLimit = 2;
constexpr int kMaxPressesLost = 3;
// A launch that has not been answered by then has failed.
constexpr double kLaunchTimeLimit = 60;

// The address the checkout page's Pay form posts to, or "" when the page has none.
std::string PayFormAction(const std::string& page) {
  const size_t button = page.find("id=\"pay\"");
  if (button == std::string::npos) return {};
  const size_t action = page.rfind("action=\"", button);
  if (action == std::string::npos) return {};
  const size_t start = action + 8;
  const size_t end = page.find('"', start);
  return end == std::string::npos ? std::string() : page.substr(start, end - start);
}

}  // namespace

bool PurchaseBot::Press(const std::string& path) { return PressControl(scene(), path); }

void PurchaseBot::Update() {
  if (finished_) return;
  GameManager& game = *GameManager::instance(scene());
  const double elapsed = time().time() - phaseStartedAt_;
  auto next = [&](Phase phase) {
    phase_ = phase;
    phaseStartedAt_ = time().time();
  };
  DepositOrders& orders = *game.depositOrders;
  switch (phase_) {
    case Phase::Home:
      // An open dialog holds the recovery back: orders still pending get their turn first.
      if (!orders.Pending().empty() && elapsed < kRecoveryWait) return;
      if (done_ >= purchases) {
        finished_ = true;
        return;
      }
      if (game.currentGameState != GameManager::GAME_STATE::HOME || !game.uiManager->topView->isShow) return;
      Begin(game);
      next(OpenShop(game) ? Phase::Shop : Phase::Dialog);
      break;
    case Phase::Shop: {
      const ShopView& shop = *game.uiManager->shopView;
      if (!shop.isShow) {
        // A tab switch is refused while the bar still moves: press again a little later.
        if (elapsed > kPageSettle) {
          Press(kShopTab);
          phaseStartedAt_ = time().time();
        }
        return;
      }
      // The shop page takes presses once it has faded in.
      if (elapsed >= kPageSettle && Press(ProductButton(product_))) next(Phase::Dialog);
      break;
    }
    case Phase::Dialog:
      if (!DepositInfoUI::Instance(scene())->IsShown()) {
        // A press that something on top took (an ad, a fading page) is made again.
        if (elapsed > kDialogTimeLimit && ++pressesLost_ >= kMaxPressesLost) {
          Report("failed", 0);
          next(Phase::Home);
        } else if (elapsed > kDialogTimeLimit) {
          next(OpenShop(game) ? Phase::Shop : Phase::Dialog);
        }
        return;
      }
      if (elapsed < kDialogSettle) return;
      if (byCard_ ? Press(kCredit) : Press(kPaypal)) next(byCard_ ? Phase::Card : Phase::Launch);
      break;
    case Phase::Card:
      if (elapsed >= kDialogSettle && TypeCard()) {
        if (Press(kCardConfirm)) next(Phase::Launch);
      }
      break;
    case Phase::Launch:
      if (orders.launches() > launchesBefore_) {
        order_ = orders.checkout();
        const DepositOrders::Order* order = orders.Find(order_);
        if (order && order->state == DepositOrders::State::Pending) PayOnCheckoutPage(order_);
        // Leaving the checkout page asks how the order stands.
        Press(kCheckoutClose);
        next(Phase::Settle);
      } else if (elapsed > kLaunchTimeLimit) {
        if (byCard_) Press(kCardClose);
        Press(kClose);
        Report("failed", 0);
        next(Phase::Home);
      }
      break;
    case Phase::Settle: {
      // Once the checkout has its answer, a dialog left open is closed too, which asks about
      // the order again when it is still pending.
      const WebViewCanvas* checkout = WebViewCanvas::Instance(scene());
      if (checkout && checkout->buyStatus >= 2 && DepositInfoUI::Instance(scene())->IsShown()) Press(kClose);
      const DepositOrders::Order* order = orders.Find(order_);
      const int gems = game.dataManager->gems() - gemsBefore_;
      if (order && order->state == DepositOrders::State::Credited) {
        ++credited_;
        gemsCredited_ += gems;
        Report("credited", gems);
      } else if (!order || order->state == DepositOrders::State::Closed) {
        Report("failed", gems);
      } else if (elapsed > kSettleTimeLimit) {
        Report("pending", gems);
      } else {
        return;
      }
      next(Phase::Home);
      break;
    }
  }
}

void PurchaseBot::Begin(GameManager& game) {
  product_ = done_ % kProductCount + 1;
  launchesBefore_ = game.depositOrders->launches();
  gemsBefore_ = game.dataManager->gems();
  order_.clear();
  pressesLost_ = 0;
  // Every second purchase goes by card.
  byCard_ = done_ % 2 == 1 && CreditCardUI::Instance(scene());
  typedField_ = 0;
  typedChars_ = 0;
}

bool PurchaseBot::TypeCard() {
  // A Luhn-valid test number, an expiry three years ahead, then the holder.
  const int year = static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(
                                        std::chrono::system_clock::now())).year()) + 3;
  const std::pair<const char*, std::string> fields[] = {
      {"InputField_Number", "4111111111111111"}, {"InputField_Date", "12" + std::to_string(year)},
      {"InputField_CVC", "737"}, {"InputField_First", "Ann"}, {"InputField_Last", "Lee"},
      {"InputField_Email", "ann.lee@example.com"}};
  if (typedField_ >= std::size(fields)) return true;
  const auto& [field, text] = fields[typedField_];
  // A press on the field gives it the keyboard; then one key a frame.
  if (typedChars_ == 0 && !Press(std::string(kCardFields) + field)) return false;
  scene().input().TypeText(text.substr(typedChars_, 1));
  if (++typedChars_ == text.size()) {
    ++typedField_;
    typedChars_ = 0;
  }
  return false;
}

bool PurchaseBot::OpenShop(GameManager& game) {
  const BottomView& bar = *game.uiManager->bottomView;
  if (bar.currentTab == BottomView::TAB_STATE::SHOP) return true;
  const engine::GameObject* lock = bar.storeTab ? bar.storeTab->lockObj : nullptr;
  if (lock && lock->activeSelf()) {
    // A new player's Shop tab opens later in the tutorial: the product's button is pressed
    // for it, as the shop page would.
    game.uiManager->shopView->PurchaseItem(product_);
    return false;
  }
  return Press(kShopTab);
}

std::string PurchaseBot::ProductButton(int product) {
  return "Canvas/ShopView/Page/Products/Product" + std::to_string(product) + "/Buy";
}

void PurchaseBot::PayOnCheckoutPage(const std::string& orderNo) {
  const FunctionDefine* hub = FunctionDefine::Instance(scene());
  if (!hub) return;
  httplib::Client browser(hub->payCenterUrl);
  browser.set_connection_timeout(5);
  browser.set_read_timeout(10);
  auto page = browser.Get("/checkout/" + orderNo);
  const std::string action = page && page->status == 200 ? PayFormAction(page->body) : std::string();
  if (action.empty()) {
    engine::Log::Warning("purchase bot: the checkout page of " + orderNo + " has no Pay form");
    return;
  }
  auto paid = browser.Post(action);
  if (paid) engine::Log::Info("purchase bot: paid order " + orderNo + " on its checkout page");
  else engine::Log::Warning("purchase bot: the Pay form of " + orderNo + " was not taken");
}

void PurchaseBot::Report(const char* result, int gems) {
  ++done_;
  if (!out) return;
  nlohmann::ordered_json line = {{"purchase", done_},
                                 {"product", product_},
                                 {"channel", byCard_ ? "card" : "paypal"},
                                 {"result", result},
                                 {"gems", gems}};
  *out << line.dump() << std::endl;
}

void PurchaseBot::WriteSummary() const {
  if (!out) return;
  nlohmann::ordered_json line = {
      {"summary", true}, {"purchases", done_}, {"credited", credited_}, {"gems", gemsCredited_}};
  *out << line.dump() << std::endl;
}

}  // namespace app
