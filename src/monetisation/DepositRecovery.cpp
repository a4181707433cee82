/*
 * Polls the servers about open orders, one question at a time. Update picks the first due entry of
 * schedule_, Ask chooses the call by what is known of the order, and the answer ends in Settle,
 * which credits, closes or reschedules through AttemptFailed. inFlight_ names the order being
 * asked about and answered_ says its question is over; Update clears the name before another
 * question can go out. Wake forgets the schedule but not askedAt_, which keeps late orders to
 * their hourly pace.
 */
#include "monetisation/DepositRecovery.h"

#include <algorithm>

#include "monetisation/FunctionDefine.h"
#include "net/ApiNames.h"
#include "net/ChargeApi.h"
#include "net/ChargeResponses.h"
#include "net/HttpManager.h"
#include "net/HttpRespCode.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "util/DebugLog.h"

namespace {

using NetWorkPayC::QueryOrderState;

// Stand for "no usable answer" and for "the server answered that it has no such order" in
// Settle.
constexpr int kNoAnswer = -1;
constexpr int kUnknownToServer = -2;

bool Is(int state, QueryOrderState named) { return state == static_cast<int>(named); }

}  // namespace

void DepositRecovery::Start() { Wake(); }

void DepositRecovery::OnApplicationPause(bool paused) {
  if (!paused) Wake();
}

void DepositRecovery::Wake() {
  // The hub wakes the recovery after every reported failure; one that the recovery reports
  // itself must leave the other orders' pauses as they are.
  if (!payments->orders || reportingFailure_) return;
  // Clearing the schedule sets the attempt counts back to zero. A question already out is not
  // cancelled; its answer is matched by key to the new entry.
  schedule_.clear();
  ScheduleNew();
}

void DepositRecovery::ScheduleNew() {
  const double now = time().realtimeSinceStartup();
  for (const DepositOrders::Order& order : payments->orders->Pending()) {
    double due = now;
    const auto asked = askedAt_.find(order.key());
    // A late order last asked at second 1000 and woken at 2000 is due at 4600; woken at 9000, it
    // is due at once.
    if (asked != askedAt_.end() && Late(order)) due = std::max(now, asked->second + kLateAskSeconds);
    // try_emplace leaves existing entries alone, so running this from Update does not reset
    // attempts or pauses.
    schedule_.try_emplace(order.key(), Schedule{0, due});
  }
}

// Measured on the order book's Unix clock, because launchedAt must compare across runs; the
// schedule uses real time since start-up instead.
bool DepositRecovery::Late(const DepositOrders::Order& order) const {
  return payments->orders->now() - order.launchedAt > kGiveUpSeconds;
}

// Looks for the API name, not the order, among the client's running calls. With no client it
// answers false, so Update counts the question as failed.
bool DepositRecovery::CallStillOut() const {
  const NetWork::CallRunner* client = nullptr;
  std::string_view api;
  switch (inFlightRoute_) {
    case Route::PayCenterQuery:
      client = payments->payCenter;
      api = ApiName::ClientOrdersQuery;
      break;
    case Route::GameServerCommit:
      client = payments->gameServer;
      api = ApiName::ChargeWebviewCommit;
      break;
    case Route::GameServerQuery:
      client = payments->gameServer;
      api = ApiName::PaymentQuery;
      break;
  }
  return client && client->uniqueAPIs.contains(api);
}

void DepositRecovery::Update() {
  if (!payments->orders) return;
  if (busy()) {
    // A call whose attempts all failed in transport ends without an answer.
    if (!answered_ && !CallStillOut()) AttemptFailed(inFlight_);
    if (answered_) inFlight_.clear();
    return;
  }
  // Holds back new questions only; the block above still finishes one that is already out.
  if (holdQueries && holdQueries()) return;
  ScheduleNew();
  const double now = time().realtimeSinceStartup();
  for (auto it = schedule_.begin(); it != schedule_.end();) {
    const DepositOrders::Order* order = payments->orders->Find(it->first);
    if (!order || !order->open()) {
      // Settled elsewhere or no longer in the book, so its last asking time goes as well.
      askedAt_.erase(it->first);
      it = schedule_.erase(it);
      continue;
    }
    if (it->second.dueAt <= now) {
      // Counted before the question goes out, so the first failure already reads the second entry
      // of kRetryDelays.
      ++it->second.attempts;
      askedAt_[it->first] = now;
      Ask(*order);
      // One question at a time. Leaving here also avoids using the iterator after Ask, since an
      // answer handled during the call could erase its entry.
      return;
    }
    ++it;
  }
}

void DepositRecovery::GiveUp(const DepositOrders::Order& order) {
  DebugLog::LogWarning("deposit order " + order.key() + " is more than a day old and no server knows it; given up");
  // Takes the same path as a cancellation answered by a server: the order is closed and the
  // failure reported to the player.
  Settle(order.key(), static_cast<int>(QueryOrderState::PayCancel));
}

void DepositRecovery::Ask(const DepositOrders::Order& order) {
  // Both are set before the request is sent, so an answer can be matched however early it comes.
  inFlight_ = order.key();
  answered_ = false;
  if (order.id.empty()) {
    inFlightRoute_ = Route::GameServerQuery;
    AskByOwnId(order.key());
  } else if (order.payCenter) {
    inFlightRoute_ = Route::PayCenterQuery;
    AskPayCenter(order.key(), order.id);
  } else {
    inFlightRoute_ = Route::GameServerCommit;
    AskGameServer(order.key(), order.id);
  }
}

void DepositRecovery::AskPayCenter(const std::string& key, const std::string& orderNo) {
  NetWorkPayC::PayCenterHttpManager* payCenter = payments->payCenter;
  auto request =
      std::make_shared<NetWorkPayC::QueryOrderRequest>(payCenter, orderNo, [this, key](const std::string& text) {
        int state = kNoAnswer;
        try {
          auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
          if (!answer.IsFailed()) state = answer.data.status;
        } catch (const std::exception& e) {
          DebugLog::LogWarning("deposit order " + key + ": unreadable query answer: " + e.what());
        }
        Settle(key, state);
      });
  request->Get();
}

void DepositRecovery::AskGameServer(const std::string& key, const std::string& orderId) {
  NetWork::HttpManager* gameServer = payments->gameServer;
  auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      gameServer, orderId, std::nullopt, std::nullopt, [this, key](const std::shared_ptr<Response>& response) {
        auto answer = ResponseAs<ChargeWebviewCommitResponse>(response);
        Settle(key, answer && answer->code == 0 ? answer->data.status : kNoAnswer);
      });
  request->Post();
}

void DepositRecovery::AskByOwnId(const std::string& key) {
  NetWork::HttpManager* gameServer = payments->gameServer;
  auto request = std::make_shared<NetWork::QueryOrderPayCRequest>(
      gameServer, key, [this, key](const std::shared_ptr<Response>& response) {
        auto answer = ResponseAs<QueryOrderPayCResponse>(response);
        if (!answer || answer->code != 0) {
          // Not known (yet): the launch may still be held by the pay center. Only a code of
          // the server's own says so; a failed transport or an unreadable answer says nothing.
          const int code = response ? response->code : HttpRespCode::HttpClientError;
          // Only kUnknownToServer can lead to giving up, so a code outside this range must count
          // as no answer.
          Settle(key, code > 0 && code < HttpRespCode::SerializeFail ? kUnknownToServer : kNoAnswer);
          return;
        }
        if (!answer->data.app_order_id.empty() && answer->data.app_order_id != key) {
          DebugLog::LogWarning("deposit order " + key + ": the query answered about order " +
                               answer->data.app_order_id);
          Settle(key, kNoAnswer);
          return;
        }
        // Recorded before settling, so that even an answer of "still being paid" leaves the order
        // with its number. Later questions then go by number, and Settle can no longer give the
        // order up as unknown.
        if (DepositOrders* orders = payments->orders) orders->Launched(key, answer->data.order_no);
        Settle(key, answer->data.status);
      });
  request->Post();
}

void DepositRecovery::Settle(const std::string& key, int state) {
  if (key == inFlight_) answered_ = true;
  const DepositOrders::Order* order = payments->orders->Find(key);
  if (!order) return;
  // Copied now, because closing the order below rewrites the list and may invalidate the pointer.
  const int product = order->product;
  // All three must hold: the server denies the order, it never got a number, and it is more than a
  // day old. Otherwise the denial is just another failed attempt.
  if (state == kUnknownToServer && order->id.empty() && Late(*order)) {
    // GiveUp passes on a reference to the order's own key, which must outlive the change that
    // Close makes to the list.
    const DepositOrders::Order unknown = *order;
    schedule_.erase(key);
    GiveUp(unknown);
  } else if (state == kNoAnswer || state == kUnknownToServer) {
    AttemptFailed(key);
  } else if (Is(state, QueryOrderState::PaySuccess)) {
    schedule_.erase(key);
    payments->orders->Credit(key, [&](const DepositOrders::Order& paid) {
      if (grant) grant(paid.product);
    });
  } else if (Is(state, QueryOrderState::Creat) || Is(state, QueryOrderState::Paying) ||
             Is(state, QueryOrderState::PayBacking)) {
    // Not paid yet (or a refund under way, which ends in PayBacked): asked again later.
    AttemptFailed(key);
  } else if (Is(state, QueryOrderState::PayFailed) || Is(state, QueryOrderState::PayCancel) ||
             Is(state, QueryOrderState::PayBacked)) {
    schedule_.erase(key);
    payments->orders->Close(key, "it ended in state " + std::to_string(state));
    payments->orders->ReportFailure(key, [&] {
      if (FunctionDefine* hub = payments->hub) {
        ChargeMallResponse::Commodity commodity;
        commodity.id = product;
        reportingFailure_ = true;
        hub->OnChargeFailed(commodity, state, "", false);
        reportingFailure_ = false;
      }
    });
  } else {
    DebugLog::LogWarning("deposit order " + key + " is in state " + std::to_string(state) +
                         ", which the game does not know; asked again later");
    AttemptFailed(key);
  }
}

void DepositRecovery::AttemptFailed(const std::string& key) {
  if (key == inFlight_) answered_ = true;
  auto it = schedule_.find(key);
  // No entry means nothing is left to reschedule, for instance after the order was settled.
  if (it == schedule_.end()) return;
  const double now = time().realtimeSinceStartup();
  const DepositOrders::Order* order = payments->orders->Find(key);
  if ((order && Late(*order)) || it->second.attempts >= kMaxAttempts) {
    DebugLog::LogWarning("deposit order " + key + " still has no final answer; asked again in an hour");
    it->second.dueAt = now + kLateAskSeconds;
    return;
  }
  // Failures one to four wait 5, 15, 45 and 120 seconds; the fifth reaches kMaxAttempts and waits
  // an hour above. The first entry, 0, applies when a wake reset the count while the question was
  // out.
  it->second.dueAt = now + kRetryDelays[it->second.attempts];
}
