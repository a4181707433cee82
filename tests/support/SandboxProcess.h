#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"

// The local game server and pay center (tools/warlanes-sandbox) as a child process on a
// free loopback port of its own, so tests run side by side. Stopped when this goes.
class SandboxProcess {
 public:
  // `args` are added to "--port 0"; the settings file defaults to the shipped one.
  explicit SandboxProcess(std::vector<std::string> args = {});
  ~SandboxProcess();
  SandboxProcess(const SandboxProcess&) = delete;
  SandboxProcess& operator=(const SandboxProcess&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string root() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Fault switches for one API (or "*"): see warlanes-sandbox --help.
  void SetFault(const std::string& api, engine::json::Value fault);
  void ClearFaults();
  // The calls received so far, oldest first; each with "server", "api", "method", "shape",
  // "params" (pairs), "signature_ok".
  engine::json::Value Requests();
  // Received calls of one API; with `key` and `value`, only those whose parameter `key` is `value`.
  std::vector<engine::json::Value> RequestsOf(const std::string& api);
  std::vector<engine::json::Value> RequestsOf(const std::string& api, const std::string& key, const std::string& value);
  // The value of a received call's parameter (as the request list keeps it), or "<absent>".
  static std::string ParamOf(const engine::json::Value& call, const std::string& key);
  engine::json::Value Orders();
  // The HTTP status of the switch: 200, or 400/404/409 when the sandbox refuses it.
  int SetOrderState(const std::string& id, int64_t state);
  // Moves a new order to `state` along the pay center's states (created, paying, then paid,
  // failed or cancelled; paid, refunding, refunded); true when every move was taken.
  bool MoveNewOrderTo(const std::string& id, int state);
  // Sends SIGTERM and waits for the process; its wait status (as waitpid gives it).
  int Stop();

  httplib::Client& client() { return *client_; }

 private:
  int pid_ = -1;
  int port_ = 0;
  std::unique_ptr<httplib::Client> client_;
};

// A loopback port nothing listens on (bound and closed again).
int UnusedLoopbackPort();
