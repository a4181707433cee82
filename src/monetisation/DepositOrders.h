#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "monetisation/DepositChargeData.h"
#include "platform/engine/Component.h"

// The deposits the player was sent to pay for, kept in the preferences store so that a
// payment outlives a killed app, a dropped network or a lost answer. An order is written
// before its launch goes out (the game's own order id, product, channel and amount), takes
// the server's order number when the launch is answered, and is found by the game's id,
// which is unique per launch: a server that answers a number it gave before cannot make a new
// order hide behind a settled one. An order's gems and the mark that it was credited land in
// one store transaction, so no kill can credit it twice or lose its credit.
class DepositOrders final : public engine::Component {
 public:
  static constexpr const char* kStoreKey = "DepositOrders";
  // Where a store text that cannot be read is kept, rather than overwritten.
  static constexpr const char* kUnreadableKey = "DepositOrders_unreadable";
  // Settled orders are remembered this long, so that a late second answer credits nothing.
  static constexpr int64_t kKeepSettledSeconds = 7 * 24 * 3600;

  // Stored as their numbers. Launching: written before the launch went out, no order number
  // yet. Pending: the server gave its number; not settled yet.
  enum class State { Pending, Credited, Closed, Launching };

  struct Order {
    std::string appOrderId;  // the game's own order id, which finds the order
    std::string id;          // the server's order number: the pay center's order_no, the game server's order_id
    int product = 0;         // the commodity id, which is the product index
    std::string channel;     // "paypal" or "credit_card"
    double amount = 0;       // US dollars
    bool payCenter = true;   // which server holds the order
    int64_t launchedAt = 0;  // Unix seconds
    State state = State::Pending;
    // The player was told in this run that it failed (kept in memory only).
    bool failureReported = false;

    // What finds the order: the game's id, or the number of an order stored before the game
    // kept its own id.
    const std::string& key() const { return appOrderId.empty() ? id : appOrderId; }
    // Not settled: launching or pending.
    bool open() const { return state == State::Launching || state == State::Pending; }

    template <class V>
    void Fields(V& v);
  };

  // What an answer says it is about: the game's id, the server's number, or both.
  struct Named {
    std::string appOrderId;
    std::string orderNo;
  };

  // Unix seconds now; a test may set another clock.
  std::function<int64_t()> now;

  void Awake() override;

  // Writes the order a launch is about to send, before it goes out; it becomes the checkout's
  // order. False (logged) for a launch without an order id of its own, which must not go out.
  bool Intend(const DepositChargeData& chargeData, bool payCenter);
  // The launch of `appOrderId` was answered with the order number `orderNo`.
  void Launched(const std::string& appOrderId, const std::string& orderNo);
  // Runs `grant` with the order and marks the order credited, in one transaction. False,
  // granting nothing, when the order is unknown or settled already.
  bool Credit(const std::string& key, const std::function<void(const Order&)>& grant);
  // The same for the order an answer names (see Find).
  bool Credit(const Named& named, const std::function<void(const Order&)>& grant);
  // The product whose order Credit is granting right now; 0 outside a credit.
  int crediting() const { return crediting_; }
  // The order ended without a payment (cancelled, failed, given up); `why` goes in the log.
  void Close(const std::string& key, const std::string& why);
  // A payment screen reported the failure of the checkout's order (the hub's failure event).
  void CheckoutFailureReported();
  // Runs `report` (which raises the hub's failure event) for the order `key`, unless its
  // failure was reported already in this run, so that the player hears of it once.
  void ReportFailure(const std::string& key, const std::function<void()>& report);

  const Order* Find(const std::string& key) const;
  // The order an answer names: by the game's id when the book holds it, else by the number,
  // an open order before a settled one.
  const Order* Find(const Named& named) const;
  // The orders not settled yet, launching ones included.
  std::vector<Order> Pending() const;
  // The key of the order launched last in this run.
  const std::string& checkout() const { return checkout_; }

 private:
  void Load();
  void Store();
  Order* FindOrder(const std::string& key);
  Order* FindOrder(const Named& named);

  std::vector<Order> orders_;
  std::string checkout_;
  int crediting_ = 0;
  // The order whose failure ReportFailure is reporting: its event is not the checkout's.
  std::string reporting_;
};

const char* ToString(DepositOrders::State state);
