/*
 * Keeps the launched deposits in one list and writes the whole list as a JSON text to the
 * preferences store when an order is launched, credited or closed. Awake picks the clock and loads
 * the list, so it has to run before the other methods. An order enters as Pending through Launched
 * and leaves that state through Credit or Close. Which order is the checkout's, how many were
 * launched and whose failure is being reported live in memory only: after a restart the orders are
 * back, but no checkout is set.
 */
#include "monetisation/DepositOrders.h"

#include <algorithm>
#include <chrono>

#include "platform/json/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "util/DebugLog.h"

namespace {

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* ToString(DepositOrders::State state) {
  switch (state) {
    case DepositOrders::State::Pending: return "pending";
    case DepositOrders::State::Credited: return "credited";
    case DepositOrders::State::Closed: return "closed";
  }
  return "pending";
}

template <class V>
void DepositOrders::Order::Fields(V& v) {
  v("id", id);
  v("app_order_id", appOrderId);
  v("product", product);
  v("channel", channel);
  v("pay_center", payCenter);
  v("launched_at", launchedAt);
  // The state travels as an int, so a stored number outside 0 to 2 can be turned down. A stored 7
  // leaves the state as it was, which is Pending for a newly made order.
  int stateNumber = static_cast<int>(state);
  v("state", stateNumber);
  if (stateNumber >= 0 && stateNumber <= static_cast<int>(State::Closed)) state = static_cast<State>(stateNumber);
}

void DepositOrders::Awake() {
  // Launched and Store call the clock, and calling an empty std::function throws. A clock set
  // before Awake is kept.
  if (!now) now = SystemNow;
  Load();
}

void DepositOrders::Load() {
  orders_.clear();
  const std::string text = prefs().GetString(kStoreKey);
  if (text.empty()) return;
  try {
    engine::json::ReadInto(engine::json::Parse(text), orders_);
  } catch (const std::exception& e) {
    // Never overwrite what may be the record of a paid order: keep it for support to read.
    DebugLog::LogError(std::string("deposit orders: the stored list cannot be read (") + e.what() +
                       "); it is kept under " + kUnreadableKey);
    prefs().SetString(kUnreadableKey, text);
    // Reading may have filled part of the list before it threw; half a list must not pass for the
    // whole.
    orders_.clear();
  }
}

void DepositOrders::Store() {
  // Settled orders go once they are more than 604800 seconds old: one launched at 1000000 is
  // dropped by the first Store after 1604800. Pending orders stay at any age. The erase can move
  // or remove entries, so a pointer from FindOrder must not be used after Store.
  const int64_t cutoff = now() - kKeepSettledSeconds;
  std::erase_if(orders_, [&](const Order& o) { return o.state != State::Pending && o.launchedAt < cutoff; });
  prefs().SetString(kStoreKey, engine::json::Dump(engine::json::ToValue(orders_)));
}

DepositOrders::Order* DepositOrders::FindOrder(const std::string& id) {
  auto it = std::find_if(orders_.begin(), orders_.end(), [&](const Order& o) { return o.id == id; });
  return it == orders_.end() ? nullptr : &*it;
}

const DepositOrders::Order* DepositOrders::Find(const std::string& id) const {
  return const_cast<DepositOrders*>(this)->FindOrder(id);
}

std::vector<DepositOrders::Order> DepositOrders::Pending() const {
  std::vector<Order> pending;
  for (const Order& o : orders_) {
    if (o.state == State::Pending) pending.push_back(o);
  }
  return pending;
}

void DepositOrders::Launched(const std::string& id, const DepositChargeData& chargeData, bool payCenter) {
  Order order;
  order.id = id;
  order.appOrderId = chargeData.app_order_id;
  order.product = chargeData.charge_id;
  order.channel = chargeData.name;
  order.payCenter = payCenter;
  Launched(std::move(order));
}

void DepositOrders::Launched(Order order) {
  if (order.id.empty()) return;
  if (order.launchedAt == 0) order.launchedAt = now();
  // Taken before the order is moved from, and before the settled check: launching a settled order
  // again still makes it the checkout's, and Credit then refuses it if it was credited.
  checkout_ = order.id;
  ++launches_;
  if (Order* known = FindOrder(order.id)) {
    // A launch never answers an order number twice; keep what was settled.
    if (known->state != State::Pending) return;
    *known = std::move(order);
  } else {
    orders_.push_back(std::move(order));
  }
  Store();
  DebugLog::Log("deposit order " + checkout_ + " launched");
}

bool DepositOrders::Credit(const std::string& id, const std::function<void()>& grant) {
  Order* order = FindOrder(id);
  // A Closed order passes this test, so a payment confirmed after the order was given up is still
  // credited.
  if (!order || order->state == State::Credited) {
    DebugLog::LogWarning("deposit order " + id + (order ? " was credited already" : " is unknown") + "; nothing credited");
    return false;
  }
  // Marked before the transaction, because the Store inside it has to write the Credited state
  // beside what the grant writes. A second Credit made from within the grant is refused as well.
  order->state = State::Credited;
  const bool landed = prefs().WriteTogether([&] {
    grant();
    Store();
  });
  DebugLog::Log("deposit order " + id + " credited" + (landed ? "" : " (held in memory until the store takes it)"));
  return true;
}

bool DepositOrders::CreditCheckout(int product, const std::function<void()>& grant) {
  if (checkout_.empty()) {
    grant();
    return true;
  }
  // An order missing from the list skips the product test and is refused by Credit as unknown.
  const Order* order = FindOrder(checkout_);
  if (order && order->product != product) {
    DebugLog::LogError("deposit order " + checkout_ + " is for product " + std::to_string(order->product) +
                       ", not " + std::to_string(product) + "; nothing credited");
    return false;
  }
  return Credit(checkout_, grant);
}

void DepositOrders::Close(const std::string& id) {
  Order* order = FindOrder(id);
  if (!order || order->state != State::Pending) return;
  order->state = State::Closed;
  Store();
  DebugLog::Log("deposit order " + id + " closed without payment");
}

void DepositOrders::CheckoutFailureReported() {
  // While ReportFailure runs its callback, the failure event belongs to the order named there, so
  // the checkout's order must not be marked for it.
  if (!reporting_.empty()) return;
  if (Order* order = FindOrder(checkout_)) order->failureReported = true;
}

void DepositOrders::ReportFailure(const std::string& id, const std::function<void()>& report) {
  Order* order = FindOrder(id);
  if (!order || order->failureReported) return;
  // Set before the callback runs, so that a nested call for the same order stops at the check
  // above.
  order->failureReported = true;
  reporting_ = id;
  report();
  reporting_.clear();
}
