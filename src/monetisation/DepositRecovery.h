#pragma once

#include <functional>
#include <map>
#include <string>

#include "monetisation/DepositOrders.h"
#include "monetisation/PaymentContext.h"
#include "platform/engine/Component.h"

// Asks the servers again about the deposits that are not settled: at start-up, when the app
// comes back to the foreground, after a payment screen reported a failure, and as soon as an
// order is new to it. Each order is asked a few times with growing pauses, then once an hour;
// an order whose launch was never answered is asked about by the game's own id (the game
// server's payment query), the others by their number. A paid order is credited (once,
// through DepositOrders), one created or still being paid stays pending, a failed, cancelled
// or refunded one closes without gems through the hub's failure path.
//
// A payment may land long after its launch, so an order a server knows is never given up:
// past its first day it is asked once at start-up and then at most once an hour, however
// often the app comes back to the front. Only an order no server
// knows (its launch never answered, and the game server's query answered without it) is
// given up once it is more than a day old, and logged.
//
// It never asks while a payment screen is open, so that it cannot stand in the way of that
// screen's own query (a client sends one call per API at a time), nor before the player's
// progress is loaded.
class DepositRecovery final : public engine::Component {
 public:
  // Pauses before the attempts after a wake, in seconds of real time.
  static constexpr double kRetryDelays[] = {0, 5, 15, 45, 120};
  static constexpr int kMaxAttempts = static_cast<int>(std::size(kRetryDelays));
  // The pause after those attempts, and between any two asks once an order is a day old.
  static constexpr double kLateAskSeconds = 3600;
  // An order older than this is late; one that no server knows is then given up.
  static constexpr int64_t kGiveUpSeconds = 24 * 3600;

  // The order book, the two clients it asks and the hub it reports failures to.
  const PaymentContext* payments = &kNoPayments;
  // Adds the gems of a product (GameManager::BuySuccesss).
  std::function<void(int product)> grant;
  // True while it must not ask: before the player's progress is loaded (gems granted then
  // would be overwritten by the load), while a payment screen is shown or a payment call is
  // out.
  std::function<bool()> holdQueries;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Every unsettled order gets its attempts again, the first at once.
  void Wake();
  bool busy() const { return !inFlight_.empty(); }

 private:
  struct Schedule {
    int attempts = 0;
    double dueAt = 0;
  };
  // Which call a question is.
  enum class Route { PayCenterQuery, GameServerCommit, GameServerQuery };

  // Orders it has not seen yet are due at once, a late one an hour after it was last asked.
  void ScheduleNew();
  bool Late(const DepositOrders::Order& order) const;
  void Ask(const DepositOrders::Order& order);
  void AskPayCenter(const std::string& key, const std::string& orderNo);
  void AskGameServer(const std::string& key, const std::string& orderId);
  void AskByOwnId(const std::string& key);
  // The answer's order state, or a failed attempt when there is none.
  void Settle(const std::string& key, int state);
  void AttemptFailed(const std::string& key);
  void GiveUp(const DepositOrders::Order& order);
  bool CallStillOut() const;

  std::map<std::string, Schedule> schedule_;
  // When each order was last asked about, in real seconds; kept across wakes.
  std::map<std::string, double> askedAt_;
  std::string inFlight_;
  Route inFlightRoute_ = Route::PayCenterQuery;
  bool answered_ = false;
  bool reportingFailure_ = false;
};
