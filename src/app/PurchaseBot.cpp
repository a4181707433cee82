#include "app/PurchaseBot.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <optional>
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
#include "ui/common/SceneContext.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/TopView.h"
#include "ui/shop/ShopView.h"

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

// The value of the attribute `name` of the tag that starts at `tag` ("" when it has none).
std::string Attribute(const std::string& page, size_t tag, const std::string& name) {
  const size_t end = page.find('>', tag);
  const size_t at = page.find(" " + name + "=\"", tag);
  if (at == std::string::npos || at > end) return {};
  const size_t start = at + name.size() + 3;
  const size_t close = page.find('"', start);
  return close == std::string::npos ? std::string() : page.substr(start, close - start);
}

// What a checkout page's Pay form sends: where, how, and its named fields.
struct PayForm {
  std::string action;
  bool post = false;
  httplib::Params fields;
};

// The form around the page's Pay button (id "pay"), or nothing when the page has none.
std::optional<PayForm> FindPayForm(const std::string& page) {
  const size_t button = page.find("id=\"pay\"");
  if (button == std::string::npos) return std::nullopt;
  const size_t form = page.rfind("<form", button);
  if (form == std::string::npos) return std::nullopt;
  PayForm found;
  found.action = Attribute(page, form, "action");
  std::string method = Attribute(page, form, "method");
  for (char& c : method) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  found.post = method == "post";
  const size_t end = page.find("</form>", button);
  for (size_t input = page.find("<input", form); input != std::string::npos && input < end;
       input = page.find("<input", input + 1)) {
    const std::string name = Attribute(page, input, "name");
    if (!name.empty()) found.fields.emplace(name, Attribute(page, input, "value"));
  }
  return found;
}

// An absolute http(s) address split into its origin ("http://host:port") and its path.
std::optional<std::pair<std::string, std::string>> SplitAddress(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos || !(url.starts_with("http://") || url.starts_with("https://"))) return std::nullopt;
  const size_t path = url.find('/', scheme + 3);
  if (path == std::string::npos) return std::make_pair(url, std::string("/"));
  return std::make_pair(url.substr(0, path), url.substr(path));
}

// Where a form's action leads from the page at `page` (origin and path).
std::pair<std::string, std::string> Resolve(const std::pair<std::string, std::string>& page,
                                            const std::string& action) {
  if (auto absolute = SplitAddress(action)) return *absolute;
  if (action.starts_with("/")) return {page.first, action};
  const std::string& path = page.second;
  return {page.first, path.substr(0, path.rfind('/') + 1) + action};
}

}  // namespace

bool PurchaseBot::Press(const std::string& path) { return PressControl(scene(), path); }

void PurchaseBot::Update() {
  if (finished_) return;
  GameManager& game = *context->game;
  const double elapsed = time().time() - phaseStartedAt_;
  auto next = [&](Phase phase) {
    phase_ = phase;
    phaseStartedAt_ = time().time();
  };
  DepositOrders& orders = *game.depositOrders;
  const PaymentContext& payments = context->payments;
  switch (phase_) {
    case Phase::Home:
      // An open dialog holds the recovery back: orders still pending get their turn first.
      if (!orders.Pending().empty() && elapsed < kRecoveryWait) return;
      if (done_ >= purchases) {
        finished_ = true;
        return;
      }
      if (game.currentGameState != GameManager::GAME_STATE::HOME || !context->screens.topView->isShow) return;
      Begin(game);
      next(OpenShop() ? Phase::Shop : Phase::Dialog);
      break;
    case Phase::Shop: {
      const ShopView& shop = *context->screens.shopView;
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
      if (!payments.deposit->IsShown()) {
        // A press that something on top took (an ad, a fading page) is made again.
        if (elapsed > kDialogTimeLimit && ++pressesLost_ >= kMaxPressesLost) {
          Report("failed", 0);
          next(Phase::Home);
        } else if (elapsed > kDialogTimeLimit) {
          next(OpenShop() ? Phase::Shop : Phase::Dialog);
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
    case Phase::Launch: {
      // The dialog writes its order before the launch goes out; the answer opens the
      // checkout page (or settles the order at once, without a page).
      if (order_.empty() && orders.checkout() != checkoutBefore_) order_ = orders.checkout();
      const DepositOrders::Order* order = order_.empty() ? nullptr : orders.Find(order_);
      const WebViewCanvas* checkout = payments.checkout;
      if (order && !order->open()) {
        next(Phase::Settle);
      } else if (order && checkout && checkout->IsVisible() && checkout->buyStatus == 0) {
        PayOnCheckoutPage(checkout->webViewParams.url);
        // Leaving the checkout page asks how the order stands.
        Press(kCheckoutClose);
        next(Phase::Settle);
      } else if (elapsed > kLaunchTimeLimit) {
        // No page came: the dialogs are closed and the order is left to the recovery.
        if (byCard_) Press(kCardClose);
        Press(kClose);
        if (order_.empty()) {
          Report("failed", 0);
          next(Phase::Home);
        } else {
          next(Phase::Settle);
        }
      }
      break;
    }
    case Phase::Settle: {
      // Once the checkout has its answer, a dialog left open is closed too, which asks about
      // the order again when it is still pending.
      const WebViewCanvas* checkout = payments.checkout;
      if (checkout && checkout->buyStatus >= 2 && payments.deposit->IsShown()) Press(kClose);
      const DepositOrders::Order* order = orders.Find(order_);
      const int gems = game.dataManager->gems() - gemsBefore_;
      if (order && order->state == DepositOrders::State::Credited) {
        ++credited_;
        gemsCredited_ += gems;
        Report("credited", gems);
      } else if (!order || order->state == DepositOrders::State::Closed) {
        Report("failed", gems);
      } else if (elapsed > kSettleTimeLimit) {
        ++pending_;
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
  checkoutBefore_ = game.depositOrders->checkout();
  gemsBefore_ = game.dataManager->gems();
  order_.clear();
  pressesLost_ = 0;
  // Every second purchase goes by card.
  byCard_ = done_ % 2 == 1 && context->payments.card;
  typedField_ = 0;
  typedChars_ = 0;
}

bool PurchaseBot::TypeCard() {
  // A Luhn-valid test number, an expiry three years ahead, then the holder.
  const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  const int year = static_cast<int>(today.year()) + 3;
  const std::pair<const char*, std::string> fields[] = {{"InputField_Number", "4111111111111111"},
                                                        {"InputField_Date", "12" + std::to_string(year)},
                                                        {"InputField_CVC", "737"},
                                                        {"InputField_First", "Ann"},
                                                        {"InputField_Last", "Lee"},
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

bool PurchaseBot::OpenShop() {
  const BottomView& bar = *context->screens.bottomView;
  if (bar.currentTab == BottomView::TAB_STATE::SHOP) return true;
  const engine::GameObject* lock = bar.storeTab ? bar.storeTab->lockObj : nullptr;
  if (lock && lock->activeSelf()) {
    // A new player's Shop tab opens later in the tutorial: the product's button is pressed
    // for it, as the shop page would.
    context->screens.shopView->PurchaseItem(product_);
    return false;
  }
  return Press(kShopTab);
}

std::string PurchaseBot::ProductButton(int product) {
  return "Canvas/ShopView/Page/Products/Product" + std::to_string(product) + "/Buy";
}

void PurchaseBot::PayOnCheckoutPage(const std::string& url) {
  const auto page = SplitAddress(url);
  if (!page) {
    engine::Log::Warning("purchase bot: the checkout page " + url + " is not a web address");
    return;
  }
  httplib::Client browser(page->first);
  browser.set_connection_timeout(5);
  browser.set_read_timeout(10);
  auto shown = browser.Get(page->second);
  const std::optional<PayForm> form = shown && shown->status == 200 ? FindPayForm(shown->body) : std::nullopt;
  if (!form) {
    engine::Log::Warning("purchase bot: the checkout page " + url + " has no Pay form");
    return;
  }
  const auto [origin, path] = Resolve(*page, form->action.empty() ? page->second : form->action);
  httplib::Client target(origin);
  target.set_connection_timeout(5);
  target.set_read_timeout(10);
  const auto paid = form->post ? target.Post(path, form->fields) : target.Get(path, form->fields, httplib::Headers{});
  if (paid) engine::Log::Info("purchase bot: paid order " + order_ + " on its checkout page");
  else engine::Log::Warning("purchase bot: the Pay form of " + url + " was not taken");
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
