#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "monetisation/DepositChargeData.h"
#include "platform/engine/Component.h"

// The deposits the player was sent to pay for, kept in the preferences store so that a
// payment outlives a killed app, a dropped network or a lost answer. An order's gems and
// the mark that it was credited land in one store transaction, so no kill can credit it
// twice or lose its credit.
class DepositOrders final : public engine::Component {
 public:
  static constexpr const char* kStoreKey = "DepositOrders";
  // Where a store text that cannot be read is kept, rather than overwritten.
  static constexpr const char* kUnreadableKey = "DepositOrders_unreadable";
  // Settled orders are remembered this long, so that a late second answer credits nothing.
  static constexpr int64_t kKeepSettledSeconds = 7 * 24 * 3600;

  enum class State { Pending, Credited, Closed };

  struct Order {
    std::string id;          // the pay center's order_no, or the game server's order_id
    std::string appOrderId;  // the game's own order id, when it made one
    int product = 0;         // the commodity id, which is the product index
    std::string channel;     // "paypal" or "credit_card"
    bool payCenter = true;   // which server holds the order
    int64_t launchedAt = 0;  // Unix seconds
    State state = State::Pending;
    // The player was told in this run that it failed (kept in memory only).
    bool failureReported = false;

    template <class V>
    void Fields(V& v);
  };

  // Unix seconds now; a test may set another clock.
  std::function<int64_t()> now;

  void Awake() override;

  // Writes an order whose launch was answered, before the player is sent to pay. It becomes
  // the checkout's order: the one that a success of the payment screens credits.
  void Launched(Order order);
  // The same for the order `id` that a channel launch was answered with.
  void Launched(const std::string& id, const DepositChargeData& chargeData, bool payCenter);
  // Runs `grant` and marks the order credited, in one transaction. False, granting nothing,
  // when the order is unknown or credited already.
  bool Credit(const std::string& id, const std::function<void()>& grant);
  // A success of the payment screens: credits the checkout's order once. Before any order
  // was launched in this run there is nothing to hold it to, and `grant` runs as it is.
  bool CreditCheckout(int product, const std::function<void()>& grant);
  // The order ended without a payment (cancelled, failed, given up).
  void Close(const std::string& id);
  // A payment screen reported the failure of the checkout's order (the hub's failure event).
  void CheckoutFailureReported();
  // Runs `report` (which raises the hub's failure event) for the order `id`, unless its
  // failure was reported already in this run, so that the player hears of it once.
  void ReportFailure(const std::string& id, const std::function<void()>& report);

  const Order* Find(const std::string& id) const;
  std::vector<Order> Pending() const;
  const std::string& checkout() const { return checkout_; }
  // How many orders were launched in this run.
  int launches() const { return launches_; }

 private:
  void Load();
  void Store();
  Order* FindOrder(const std::string& id);

  std::vector<Order> orders_;
  std::string checkout_;
  int launches_ = 0;
  // The order whose failure ReportFailure is reporting: its event is not the checkout's.
  std::string reporting_;
};

const char* ToString(DepositOrders::State state);
