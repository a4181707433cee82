#pragma once

#include <functional>
#include <map>
#include <string>

#include "monetisation/DepositOrders.h"
#include "platform/engine/Component.h"

// Asks the servers again about the deposits that are still pending: at start-up, when the
// app comes back to the foreground, after a payment screen reported a failure, and after an
// order was launched. Each order is asked a few times with growing pauses; a paid order is
// credited (once, through DepositOrders), one still being paid stays pending, and any other
// state closes it without gems through the hub's failure path. An order older than a day is
// given up. It never asks while a payment screen is open, so that it cannot stand in the way
// of that screen's own query (a client sends one call per API at a time), nor before the
// player's progress is loaded.
class DepositRecovery final : public engine::Component {
 public:
  // Pauses before the attempts after a wake, in seconds of real time.
  static constexpr double kRetryDelays[] = {0, 5, 15, 45, 120};
  static constexpr int kMaxAttempts = static_cast<int>(std::size(kRetryDelays));
  static constexpr int64_t kGiveUpSeconds = 24 * 3600;

  DepositOrders* orders = nullptr;
  // Adds the gems of a product (GameManager::BuySuccesss).
  std::function<void(int product)> grant;
  // True while it must not ask: before the player's progress is loaded (gems granted then
  // would be overwritten by the load), while a payment screen is shown or a payment call is
  // out.
  std::function<bool()> holdQueries;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Every pending order gets its attempts again, the first at once.
  void Wake();
  bool busy() const { return !inFlight_.empty(); }

 private:
  struct Schedule {
    int attempts = 0;
    double dueAt = 0;
  };

  void Ask(const DepositOrders::Order& order);
  void AskPayCenter(const DepositOrders::Order& order);
  void AskGameServer(const DepositOrders::Order& order);
  // The answer's order state, or a failed attempt when there is none.
  void Settle(const std::string& id, int state);
  void AttemptFailed(const std::string& id);
  bool CallStillOut() const;

  std::map<std::string, Schedule> schedule_;
  std::string inFlight_;
  bool inFlightPayCenter_ = true;
  int launchesSeen_ = 0;
  bool answered_ = false;
  bool reportingFailure_ = false;
};
