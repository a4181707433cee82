/*
 * Holds the deposit orders in a vector and writes the whole list back to the preferences store as
 * JSON after each step of an order's life. Intend adds an order as Launching, Launched gives it
 * the server's number and makes it Pending, and Credit or Close settles it; neither acts on an
 * order settled before. Lookups go through FindOrder, whose pointers lead into the vector, so they
 * hold only until the list grows or Store erases from it. Awake must run first, since it sets the
 * clock that Intend and Store read.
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

// How an order is named in the log: the game's id, and the server's number once there is one.
std::string LogName(const DepositOrders::Order& order) {
  std::string text = "deposit order " + order.key();
  if (!order.appOrderId.empty() && !order.id.empty()) text += " (order number " + order.id + ")";
  return text;
}

}  // namespace

const char* ToString(DepositOrders::State state) {
  switch (state) {
    case DepositOrders::State::Pending: return "pending";
    case DepositOrders::State::Credited: return "credited";
    case DepositOrders::State::Closed: return "closed";
    case DepositOrders::State::Launching: return "launching";
  }
  // Reached only for a value outside the enum, since the switch names each state.
  return "pending";
}

// The state travels as a plain number, copied out before the visit and back after it, so one
// function serves both reading and writing. A number outside the range leaves the state as it was:
// a stored 7 loads as the default Pending, a stored 3 as Launching. The check ends at Launching,
// so a state added after it in the enum would not load until the bound moves too.
template <class V>
void DepositOrders::Order::Fields(V& v) {
  // "id" is the server's number, as the list has always stored it, so that orders stored
  // before the game wrote its launches first still load.
  v("id", id);
  v("app_order_id", appOrderId);
  v("product", product);
  v("channel", channel);
  v("amount", amount);
  v("pay_center", payCenter);
  v("launched_at", launchedAt);
  int stateNumber = static_cast<int>(state);
  v("state", stateNumber);
  if (stateNumber >= 0 && stateNumber <= static_cast<int>(State::Launching)) state = static_cast<State>(stateNumber);
}

void DepositOrders::Awake() {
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
    // Drops whatever was read before the exception. The next Store replaces the text under
    // kStoreKey, which is why the copy above has to be taken first.
    orders_.clear();
  }
}

void DepositOrders::Store() {
  // Age counts from the launch, not from the settling: an order launched eight days ago and
  // credited now is dropped by this same call. Open orders stay, however old they are.
  const int64_t cutoff = now() - kKeepSettledSeconds;
  std::erase_if(orders_, [&](const Order& o) { return !o.open() && o.launchedAt < cutoff; });
  prefs().SetString(kStoreKey, engine::json::Dump(engine::json::ToValue(orders_)));
}

DepositOrders::Order* DepositOrders::FindOrder(const std::string& key) {
  // An empty key must not match an order that has neither id.
  if (key.empty()) return nullptr;
  auto it = std::find_if(orders_.begin(), orders_.end(), [&](const Order& o) { return o.key() == key; });
  return it == orders_.end() ? nullptr : &*it;
}

// The game's id wins; the number is tried only when that id finds nothing. If a credited and a
// pending order share a number, the pending one is returned; if all that share it are settled, the
// last in the list is.
DepositOrders::Order* DepositOrders::FindOrder(const Named& named) {
  if (Order* order = FindOrder(named.appOrderId)) return order;
  if (named.orderNo.empty()) return nullptr;
  Order* found = nullptr;
  for (Order& o : orders_) {
    if (o.id != named.orderNo) continue;
    if (o.open()) return &o;
    found = &o;
  }
  return found;
}

const DepositOrders::Order* DepositOrders::Find(const std::string& key) const {
  return const_cast<DepositOrders*>(this)->FindOrder(key);
}

const DepositOrders::Order* DepositOrders::Find(const Named& named) const {
  return const_cast<DepositOrders*>(this)->FindOrder(named);
}

// Returns copies, so a caller may settle orders while it walks the result.
std::vector<DepositOrders::Order> DepositOrders::Pending() const {
  std::vector<Order> pending;
  for (const Order& o : orders_) {
    if (o.open()) pending.push_back(o);
  }
  return pending;
}

bool DepositOrders::Intend(const DepositChargeData& chargeData, bool payCenter) {
  if (chargeData.app_order_id.empty() || FindOrder(chargeData.app_order_id)) {
    DebugLog::LogError("deposit order " + chargeData.app_order_id +
                       " not launched: a launch needs an order id of its own");
    return false;
  }
  Order order;
  order.appOrderId = chargeData.app_order_id;
  order.product = chargeData.charge_id;
  order.channel = chargeData.name;
  order.amount = chargeData.amount;
  order.payCenter = payCenter;
  order.launchedAt = now();
  order.state = State::Launching;
  // Taken before the move below, which leaves the local order's strings unspecified.
  checkout_ = order.appOrderId;
  orders_.push_back(std::move(order));
  Store();
  DebugLog::Log("deposit order " + checkout_ + " launching");
  return true;
}

void DepositOrders::Launched(const std::string& appOrderId, const std::string& orderNo) {
  Order* order = FindOrder(appOrderId);
  if (!order) {
    DebugLog::LogError("deposit order " + appOrderId + " was answered with order number " + orderNo +
                       " but was never written; nothing is kept");
    return;
  }
  if (orderNo.empty() || order->id == orderNo) return;
  if (!order->id.empty()) {
    DebugLog::LogWarning(LogName(*order) + " was answered with a second order number " + orderNo +
                         "; the first is kept");
    return;
  }
  order->id = orderNo;
  // Only a launching order moves on, so an answer that arrives after the order was settled adds
  // its number without reopening it.
  if (order->state == State::Launching) order->state = State::Pending;
  Store();
  DebugLog::Log(LogName(*order) + " launched");
}

bool DepositOrders::Credit(const std::string& key, const std::function<void(const Order&)>& grant) {
  Named named;
  named.appOrderId = key;
  return Credit(named, grant);
}

bool DepositOrders::Credit(const Named& named, const std::function<void(const Order&)>& grant) {
  Order* order = FindOrder(named);
  const std::string name = named.appOrderId.empty() ? named.orderNo : named.appOrderId;
  if (!order || !order->open()) {
    DebugLog::LogWarning("deposit order " + name + (order ? " was settled already" : " is unknown") +
                         "; nothing credited");
    return false;
  }
  // Marked before the grant runs, so a second Credit for this order from inside the grant finds it
  // settled.
  order->state = State::Credited;
  // The grant and the log line use a copy, because Store may erase this order or shift the others
  // in the vector.
  const Order credited = *order;
  crediting_ = credited.product;
  const bool landed = prefs().WriteTogether([&] {
    grant(credited);
    Store();
  });
  crediting_ = 0;
  DebugLog::Log(LogName(credited) + " credited" + (landed ? "" : " (held in memory until the store takes it)"));
  // True even if the store has not taken the write yet, because the grant has already run.
  return true;
}

void DepositOrders::Close(const std::string& key, const std::string& why) {
  Order* order = FindOrder(key);
  if (!order || !order->open()) return;
  order->state = State::Closed;
  Store();
  DebugLog::Log(LogName(*order) + " closed without payment: " + why);
}

void DepositOrders::CheckoutFailureReported() {
  // While ReportFailure runs its report, the event that comes back here concerns that order, so
  // the checkout's order must not be marked for it.
  if (!reporting_.empty()) return;
  if (Order* order = FindOrder(checkout_)) order->failureReported = true;
}

void DepositOrders::ReportFailure(const std::string& key, const std::function<void()>& report) {
  Order* order = FindOrder(key);
  if (!order || order->failureReported) return;
  // Set before the report runs, so a nested call for the same key does nothing. The pointer is not
  // used after the report, which may change the list.
  order->failureReported = true;
  reporting_ = key;
  report();
  reporting_.clear();
}
