#include "monetisation/DepositRecovery.h"

#include "monetisation/FunctionDefine.h"
#include "net/ApiNames.h"
#include "net/ChargeApi.h"
#include "net/ChargeResponses.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/PayCenterRequests.h"
#include "net/paycenter/PayCenterResponse.h"
#include "util/DebugLog.h"

namespace {

constexpr std::string_view kPayCenterQuery = ApiName::ClientOrdersQuery;
constexpr std::string_view kGameServerQuery = ApiName::ChargeWebviewCommit;

constexpr int kPaying = static_cast<int>(NetWorkPayC::QueryOrderState::Paying);
constexpr int kPaySuccess = static_cast<int>(NetWorkPayC::QueryOrderState::PaySuccess);
// Stands for "no usable answer" in Settle.
constexpr int kNoAnswer = -1;

}  // namespace

void DepositRecovery::Start() { Wake(); }

void DepositRecovery::OnApplicationPause(bool paused) {
  if (!paused) Wake();
}

void DepositRecovery::Wake() {
  // The hub wakes the recovery after every reported failure; one that the recovery reports
  // itself must leave the other orders' pauses as they are.
  if (!orders || reportingFailure_) return;
  const double now = time().realtimeSinceStartup();
  launchesSeen_ = orders->launches();
  schedule_.clear();
  for (const DepositOrders::Order& order : orders->Pending()) schedule_[order.id] = {0, now};
}

bool DepositRecovery::CallStillOut() const {
  const NetWork::CallRunner* client = nullptr;
  if (inFlightPayCenter_) client = NetWorkPayC::PayCenterHttpManager::Instance(scene());
  else client = NetWork::HttpManager::Instance(scene());
  return client && client->uniqueAPIs.contains(inFlightPayCenter_ ? kPayCenterQuery : kGameServerQuery);
}

void DepositRecovery::Update() {
  if (!orders) return;
  // A new order is asked about as soon as no payment screen is open any more.
  if (orders->launches() != launchesSeen_ && !busy()) Wake();
  if (busy()) {
    // A call whose attempts all failed in transport ends without an answer.
    if (!answered_ && !CallStillOut()) AttemptFailed(inFlight_);
    if (answered_) inFlight_.clear();
    return;
  }
  if (schedule_.empty() || (holdQueries && holdQueries())) return;
  const double now = time().realtimeSinceStartup();
  for (auto it = schedule_.begin(); it != schedule_.end();) {
    const DepositOrders::Order* order = orders->Find(it->first);
    if (!order || order->state != DepositOrders::State::Pending) {
      it = schedule_.erase(it);
      continue;
    }
    if (orders->now() - order->launchedAt > kGiveUpSeconds) {
      DebugLog::LogWarning("deposit order " + order->id + " is more than a day old; given up without an answer");
      const std::string id = order->id;
      it = schedule_.erase(it);
      Settle(id, static_cast<int>(NetWorkPayC::QueryOrderState::PayCancel));
      return;
    }
    if (it->second.dueAt <= now) {
      ++it->second.attempts;
      Ask(*order);
      return;
    }
    ++it;
  }
}

void DepositRecovery::Ask(const DepositOrders::Order& order) {
  inFlight_ = order.id;
  inFlightPayCenter_ = order.payCenter;
  answered_ = false;
  if (order.payCenter) AskPayCenter(order);
  else AskGameServer(order);
}

void DepositRecovery::AskPayCenter(const DepositOrders::Order& order) {
  const std::string id = order.id;
  NetWorkPayC::PayCenterHttpManager* payCenter = NetWorkPayC::PayCenterHttpManager::Instance(scene());
  auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(payCenter, id, [this, id](const std::string& text) {
    int state = kNoAnswer;
    try {
      auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
      if (!answer.IsFailed()) state = answer.data.status;
    } catch (const std::exception& e) {
      DebugLog::LogWarning(std::string("deposit order ") + id + ": unreadable query answer: " + e.what());
    }
    Settle(id, state);
  });
  request->Get();
}

void DepositRecovery::AskGameServer(const DepositOrders::Order& order) {
  const std::string id = order.id;
  NetWork::HttpManager* gameServer = NetWork::HttpManager::Instance(scene());
  auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
      gameServer, id, std::nullopt, std::nullopt, [this, id](const std::shared_ptr<Response>& response) {
        auto answer = ResponseAs<ChargeWebviewCommitResponse>(response);
        Settle(id, answer && answer->code == 0 ? answer->data.status : kNoAnswer);
      });
  request->Post();
}

void DepositRecovery::Settle(const std::string& id, int state) {
  if (id == inFlight_) answered_ = true;
  const DepositOrders::Order* order = orders->Find(id);
  if (!order) return;
  const int product = order->product;
  if (state == kNoAnswer) {
    AttemptFailed(id);
  } else if (state == kPaySuccess) {
    schedule_.erase(id);
    orders->Credit(id, [&] {
      if (grant) grant(product);
    });
  } else if (state == kPaying) {
    AttemptFailed(id);
  } else {
    schedule_.erase(id);
    orders->Close(id);
    DebugLog::Log("deposit order " + id + " ended in state " + std::to_string(state));
    orders->ReportFailure(id, [&] {
      if (FunctionDefine* hub = FunctionDefine::Instance(scene())) {
        ChargeMallResponse::Commodity commodity;
        commodity.id = product;
        reportingFailure_ = true;
        hub->OnChargeFailed(commodity, state, "", false);
        reportingFailure_ = false;
      }
    });
  }
}

void DepositRecovery::AttemptFailed(const std::string& id) {
  if (id == inFlight_) answered_ = true;
  auto it = schedule_.find(id);
  if (it == schedule_.end()) return;
  if (it->second.attempts >= kMaxAttempts) {
    DebugLog::LogWarning("deposit order " + id + " still has no final answer; asked again at the next start or resume");
    schedule_.erase(it);
    return;
  }
  it->second.dueAt = time().realtimeSinceStartup() + kRetryDelays[it->second.attempts];
}
