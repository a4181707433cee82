#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/CallPolicies.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "util/CallbackDef.h"

namespace engine::http {
class Request;
}

namespace NetWork {

// What a call to either server is to the call runner: its API, transport, attempts, time-out
// and waiting overlay, and its wire encoding, which each server's record supplies with its
// own parameters and signing. Records live in a std::shared_ptr (make them with
// std::make_shared) and are never copied: the runner holds the one record across attempts.
class ServerCall : public std::enable_shared_from_this<ServerCall> {
 public:
  virtual ~ServerCall() = default;
  ServerCall(const ServerCall&) = delete;
  ServerCall& operator=(const ServerCall&) = delete;

  std::string api;
  bool isGet = false;
  std::string postContentType;
  bool useRawData = false;
  int repeat = 1;  // attempts left; the runner takes one before each send
  float repeatSpace;
  // Only the last failed attempt reaches the caller (read by the game server's client).
  bool CallOnceWhenError = false;
  int failType = 0;
  std::string failDesc;
  CallbackDef::OnCallBackParams0 OnFailedOK;
  bool needToken = true;
  int timeout;
  bool isUnique = true;
  engine::Ref<engine::GameObject> waitParent;
  engine::Ref<engine::GameObject> waitParentEx;
  std::string waitDesc;

  // Seconds of game time to wait before each send.
  virtual float SendDelay() const = 0;
  // The name the waiting overlay is shown under; "" for none.
  virtual const std::string& OverlayName() const = 0;
  // Why the call cannot be sent as it stands (an api that is no API path, ...), or nothing.
  // The runner asks before every attempt and fails such a call without sending it.
  virtual std::optional<std::string> Refusal() const;

  // The three wire shapes, each signed afresh: a GET's query, a form POST's fields, a raw
  // POST's JSON body.
  virtual std::string GenGetParams() = 0;
  virtual void SetRequestFields(engine::http::Request& request) = 0;
  virtual std::vector<uint8_t> GenPostByteData() = 0;

 protected:
  // A call with its server's policy until ForApi names its API.
  ServerCall(const CallPolicy& defaults, std::string failDesc);

  // Names the call's API and takes that API's attempts, pause and time-out from the policy
  // table; an API without a row keeps the server's default.
  void ForApi(std::string_view name);

  // This record as its std::shared_ptr holds it; null, logged, when none does (the runner
  // could not keep it alive across attempts).
  template <class Record>
  std::shared_ptr<Record> Held() {
    if (std::shared_ptr<ServerCall> self = weak_from_this().lock()) return std::static_pointer_cast<Record>(self);
    engine::Log::Error(std::string(RecordName()) + " api=" + api +
                       " is not held by a std::shared_ptr and cannot be sent");
    return nullptr;
  }
  virtual const char* RecordName() const = 0;

  // Hands this record to its client as a POST or a GET; a record whose client is gone, or that
  // no std::shared_ptr holds, goes nowhere.
  template <class Record, class Client>
  void SendTo(Client* client, bool get) {
    std::shared_ptr<Record> self = Held<Record>();
    if (!self || !client) return;
    if (get) client->Get(std::move(self));
    else client->Post(std::move(self));
  }
};

// Runs a record's result callback; a callback that throws is logged under the api, so that
// an answer the caller could not read never takes the frame loop down.
template <class Callback, class Answer>
void RunCallback(const Callback& callback, const Answer& answer, const char* who, const std::string& api) {
  if (!callback) return;
  try {
    callback(answer);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(who) + " callback of api=" + api + " failed: " + e.what());
  }
}

}  // namespace NetWork
