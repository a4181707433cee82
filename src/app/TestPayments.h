#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

struct FunctionDefineSettings;

namespace sandbox {
class Sandbox;
}

namespace app {

// The desktop run's own pay center: the sandbox, serving the game server's and the pay
// center's APIs from a free loopback port on a thread of its own for as long as it lives,
// with its orders in a file of the data folder. Nobody pays real money through it.
class TestPayments {
 public:
  static constexpr const char* kOrdersFile = "sandbox-orders.db";

  // Starts it with the keys of `keys`; null, with `error` set, when it cannot listen.
  static std::unique_ptr<TestPayments> Start(const FunctionDefineSettings& keys, const std::filesystem::path& dataFolder,
                                             std::string& error);
  ~TestPayments();
  TestPayments(const TestPayments&) = delete;
  TestPayments& operator=(const TestPayments&) = delete;

  // The server root the game's clients are pointed at.
  std::string root() const;
  sandbox::Sandbox& server() { return *sandbox_; }

 private:
  TestPayments() = default;

  std::unique_ptr<sandbox::Sandbox> sandbox_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace app
