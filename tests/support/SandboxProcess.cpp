/*
 * Runs the sandbox server as a child process and drives it over loopback HTTP. The constructor
 * spawns it, waits for the line that names its port and only then makes the client through which
 * the other methods set faults, read the recorded calls and move orders. Stop ends the child and
 * the destructor calls it, so the process does not outlive the object.
 */
#include "support/SandboxProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "support/Program.h"

extern char** environ;

SandboxProcess::SandboxProcess(std::vector<std::string> args) {
  int outPipe[2];
  if (pipe(outPipe) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  // Its one line per call is noise in a test's output.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> program = BuiltProgramCommand(WARLANES_SANDBOX_BINARY);
  // With port 0 the number is not known beforehand; it is read back from the child's first line.
  program.insert(program.end(), {"--port", "0"});
  program.insert(program.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : program) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    return;
  }
  // Kept before the wait for the port, so that Stop still ends a child that never names one.
  pid_ = pid;

  // The first line names the port.
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pollfd fd{outPipe[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    // The short timeout brings the loop back to its deadline check, and the line may arrive in
    // several pieces.
    if (poll(&fd, 1, 100) <= 0) continue;
    char buffer[256];
    ssize_t n = read(outPipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  close(outPipe[0]);
  size_t colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos) return;
  // The port follows the last colon: a line ending in ":8123" gives 8123, as stoi stops at the
  // newline.
  port_ = std::stoi(line.substr(colon + 1));
  // An earlier return leaves the client null. The methods that make requests use it unchecked, so
  // they need a start that got this far.
  client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
  client_->set_read_timeout(30, 0);
}

SandboxProcess::~SandboxProcess() { Stop(); }

// Returns the raw wait status, not an exit code. Resetting the pid makes a second call return 0
// without signalling a process that may have reused the number.
int SandboxProcess::Stop() {
  int status = 0;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  return status;
}

void SandboxProcess::SetFault(const std::string& api, engine::json::Value fault) {
  // `fault` is a copy, so the caller's value stays without this entry and can be used again.
  fault["api"] = api;
  auto res = client_->Post("/_sandbox/faults", engine::json::Dump(fault), "application/json");
  if (!res || res->status != 200) {
    throw std::runtime_error("the sandbox refused the fault: " + (res ? res->body : "no answer"));
  }
}

void SandboxProcess::ClearFaults() { client_->Delete("/_sandbox/faults"); }

engine::json::Value SandboxProcess::Requests() {
  auto res = client_->Get("/_sandbox/requests");
  // No answer gives an empty array, which looks the same as a sandbox that has recorded nothing.
  return res ? engine::json::Parse(res->body) : engine::json::Value::array();
}

std::vector<engine::json::Value> SandboxProcess::RequestsOf(const std::string& api) {
  std::vector<engine::json::Value> out;
  for (const auto& r : Requests()) {
    if (r["api"] == api) out.push_back(r);
  }
  return out;
}

std::vector<engine::json::Value> SandboxProcess::RequestsOf(const std::string& api, const std::string& key,
                                                            const std::string& value) {
  std::vector<engine::json::Value> out = RequestsOf(api);
  // A call without the parameter compares as "<absent>", so passing that as `value` picks the
  // calls that lack it.
  std::erase_if(out, [&](const engine::json::Value& call) { return ParamOf(call, key) != value; });
  return out;
}

std::string SandboxProcess::ParamOf(const engine::json::Value& call, const std::string& key) {
  // Parameters are name and value pairs in a list; the first with a matching name wins.
  for (const auto& pair : call["params"]) {
    if (pair[0] == key) return pair[1].get<std::string>();
  }
  return "<absent>";
}

engine::json::Value SandboxProcess::Orders() {
  auto res = client_->Get("/_sandbox/orders");
  return res ? engine::json::Parse(res->body) : engine::json::Value::array();
}

int SandboxProcess::SetOrderState(const std::string& id, int64_t state) {
  auto res = client_->Post("/_sandbox/orders/" + id + "/state", "{\"state\":" + std::to_string(state) + "}",
                           "application/json");
  // The HTTP status, or 0 when no answer came.
  return res ? res->status : 0;
}

// Takes a new order through the states in between, one request each: 5 sends 1, 3, 4 and 5, while
// 3 falls to the default and sends 1 and 3. State 0 sends nothing and succeeds. A refused step
// ends the walk, and the steps before it stay in effect.
bool SandboxProcess::MoveNewOrderTo(const std::string& id, int state) {
  std::vector<int> path;
  switch (state) {
    case 0: break;
    case 1: path = {1}; break;
    case 4: path = {1, 3, 4}; break;
    case 5: path = {1, 3, 4, 5}; break;
    default: path = {1, state};
  }
  for (int step : path) {
    if (SetOrderState(id, step) != 200) return false;
  }
  return true;
}

int UnusedLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back. The socket never
  // listens and is closed before the return, so the port is not reserved for the caller; 0 means
  // that none was found.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}
