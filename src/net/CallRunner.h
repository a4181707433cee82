#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/CallOverlay.h"
#include "net/ServerCall.h"
#include "net/ServerSettings.h"
#include "platform/engine/Routine.h"

class ServerTimeTool;

namespace engine {
class Component;
}
namespace engine::http {
class Request;
}

namespace NetWork {

// The life of a server call, the same for both servers: claim the api (one call per api at a
// time), wait the record's delay, take an attempt, send, show the waiting overlay, and on
// completion hide it, free the api and let the server read the answer; an answer the server
// did not settle is tried again after the record's pause while attempts remain. A server
// client derives from it and supplies where its calls go, its raw body and headers, how it
// reads an answer and how it ends a call that cannot be sent. The in-flight list belongs to
// the client object, so two clients never see each other's calls.
class CallRunner {
 public:
  virtual ~CallRunner() = default;
  CallRunner(const CallRunner&) = delete;
  CallRunner& operator=(const CallRunner&) = delete;

  // The APIs with a call out or waiting to be tried again.
  std::set<std::string, std::less<>> uniqueAPIs;
  // Handed by the scene: where the keys come from, and the waiting overlay (none: no overlay).
  const ServerSettings* settings = nullptr;
  CallOverlay* overlay = nullptr;
  // Handed by the scene: its game clock, which stamps the calls (none: a clock at zero).
  const ServerTimeTool* serverTime = nullptr;

  // Starts a call unless one of its api is out already (then it is dropped, no callback).
  void PostTask(std::shared_ptr<ServerCall> task);
  void GetTask(std::shared_ptr<ServerCall> task);
  // Claims the call's api; true when a call of that api is already under way.
  bool IsUniqued(const ServerCall& task);
  void ShowWaittingUI(const ServerCall& task) const;
  void HideWaittingUI(const ServerCall& task) const;
  void OnRequestFinished(const std::shared_ptr<ServerCall>& task, engine::http::Request& request);

  engine::Routine Request(std::shared_ptr<ServerCall> task);
  engine::Routine DoRequest(std::shared_ptr<ServerCall> task);

  // The settings handed over, or empty ones.
  const ServerSettings& Settings() const;

 protected:
  // `host` is the scene object the routines run on and die with.
  explicit CallRunner(engine::Component& host);

  // The API root the call's api goes after.
  virtual const std::string& ApiRoot() const = 0;
  // The raw POST body of a call that sends its JSON raw.
  virtual std::vector<uint8_t> RawBody(ServerCall& task) { return task.GenPostByteData(); }
  virtual void AddDefaultHeaders(engine::http::Request&) const {}
  // Reads the completed attempt and calls back as the server's rules say; true when the call
  // is over ("handled"), false asks for another attempt.
  virtual bool Dispatch(ServerCall& task, engine::http::Request& request) = 0;
  // Whether a call that asked for another attempt may have one (attempts aside).
  virtual bool MayRetry(const ServerCall&) const { return true; }
  // Ends a call that cannot be sent, with the server's failure answer.
  virtual void Refuse(ServerCall& task, const std::string& why) = 0;

 private:
  engine::Component& host_;
};

}  // namespace NetWork
