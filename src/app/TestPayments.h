#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct FunctionDefineSettings;

namespace sandbox {
class Sandbox;
}

namespace app {

// A pay center that serves this run from a loopback port for as long as it lives.
class LocalPayCenter {
 public:
  virtual ~LocalPayCenter() = default;
  // The server root the game's clients are pointed at.
  virtual std::string root() const = 0;
};

// Starts the test payments that a run's settings ask for. A player build holds none: there it
// returns null, with `error` saying so.
std::unique_ptr<LocalPayCenter> StartTestPayments(const FunctionDefineSettings& keys,
                                                  const std::filesystem::path& dataFolder, std::string& error);

// The desktop run's own pay center: the sandbox, serving the game server's and the pay
// center's APIs from a free loopback port on a thread of its own for as long as it lives,
// with its orders in a file of the data folder. Nobody pays real money through it. Its port
// is bound at once, but it starts serving (and its threads) only when the game first calls
// it: most runs never deposit.
class TestPayments final : public LocalPayCenter {
 public:
  static constexpr const char* kOrdersFile = "sandbox-orders.db";

  // Starts it with the keys of `keys`; null, with `error` set, when it cannot listen.
  static std::unique_ptr<TestPayments> Start(const FunctionDefineSettings& keys,
                                             const std::filesystem::path& dataFolder, std::string& error);
  ~TestPayments() override;
  TestPayments(const TestPayments&) = delete;
  TestPayments& operator=(const TestPayments&) = delete;

  std::string root() const override;
  sandbox::Sandbox& server() { return *sandbox_; }

 private:
  TestPayments() = default;
  // On the thread: waits for the first call (or the end), then serves until the end.
  void ServeFromFirstCall();

  std::unique_ptr<sandbox::Sandbox> sandbox_;
  std::thread thread_;
  int port_ = 0;
  int wakePipe_[2] = {-1, -1};  // written to end the wait for a first call
  std::mutex mutex_;
  bool ending_ = false;   // guarded by mutex_
  bool serving_ = false;  // guarded by mutex_
};

}  // namespace app
