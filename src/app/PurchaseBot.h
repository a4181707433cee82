#pragma once

#include <iosfwd>
#include <string>

#include "platform/engine/Component.h"

class GameManager;

namespace app {

// The bot of a purchase run: it buys deposit products through the real controls (the Shop
// tab's product buttons, the deposit dialog), one after the other, every second one by card
// (a test card typed into the card form key by key), and plays the player's part on the
// checkout page the launch answered by sending that page's Pay form. After each purchase it
// writes one JSON line (result "credited", "failed" or "pending"), and after the last a
// summary line.
class PurchaseBot final : public engine::Component {
 public:
  // A purchase not settled after this much game time counts as pending.
  static constexpr double kSettleTimeLimit = 240;
  // How long it leaves the deposit recovery to settle orders left pending (by an earlier,
  // killed run, say) before it buys or ends, in seconds of game time.
  static constexpr double kRecoveryWait = 30;
  static constexpr int kProductCount = 7;

  int purchases = 1;
  std::ostream* out = nullptr;

  void Update() override;
  bool finished() const { return finished_; }
  void WriteSummary() const;
  // Purchases reported still pending: neither credited nor failed when the bot stopped waiting.
  int pending() const { return pending_; }

 private:
  enum class Phase { Home, Shop, Dialog, Card, Launch, Settle };

  void Begin(GameManager& game);
  // Opens the Shop tab; false when it is locked and the product was asked for directly.
  bool OpenShop(GameManager& game);
  static std::string ProductButton(int product);
  // Types the card form key by key, one key a frame; true once every field is typed.
  bool TypeCard();
  void Launch();
  // Plays the player's part on the checkout page at `url`: sends its Pay form.
  void PayOnCheckoutPage(const std::string& url);
  void Settle(GameManager& game);
  void Report(const char* result, int gems);
  bool Press(const std::string& path);

  Phase phase_ = Phase::Home;
  int done_ = 0;
  int credited_ = 0;
  int pending_ = 0;
  int gemsCredited_ = 0;
  int product_ = 0;
  std::string checkoutBefore_;
  int gemsBefore_ = 0;
  int pressesLost_ = 0;
  bool byCard_ = false;
  size_t typedField_ = 0;
  size_t typedChars_ = 0;
  double phaseStartedAt_ = 0;
  std::string order_;
  bool finished_ = false;
};

}  // namespace app
