/*
 * Runs a sandbox payment server on a loopback port, on a thread that sleeps until a first
 * connection arrives. Start binds the port, makes the wake-up pipe and only then launches the
 * thread, which needs both. The destructor and the thread settle under the mutex whether serving
 * has begun, and that decides how the thread is ended.
 */
#include "app/TestPayments.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "config/SceneSettings.h"
#include "platform/engine/Log.h"
#include "warlanes-sandbox/Sandbox.h"

namespace app {

std::unique_ptr<TestPayments> TestPayments::Start(const FunctionDefineSettings& keys,
                                                  const std::filesystem::path& dataFolder, std::string& error) {
  std::unique_ptr<TestPayments> payments(new TestPayments());
  payments->sandbox_ = std::make_unique<sandbox::Sandbox>(
      sandbox::Keys{keys.authKey, keys.messageEncryptKey, keys.payCenterAppKey, keys.payCenterAppSecret},
      dataFolder / kOrdersFile);
  payments->port_ = payments->sandbox_->Bind(0);
  if (payments->port_ <= 0) {
    error = "the test payment server cannot listen on a loopback port";
    return nullptr;
  }
  if (::pipe2(payments->wakePipe_, O_CLOEXEC) != 0) {
    error = "the test payment server cannot make its wake-up pipe";
    return nullptr;
  }
  // The thread holds a plain pointer to the object; this works because the destructor joins the
  // thread before any member goes away.
  payments->thread_ = std::thread([payments = payments.get()] { payments->ServeFromFirstCall(); });
  engine::Log::Info("test payments: the game's sandbox pay center takes every payment, at " + payments->root());
  return payments;
}

TestPayments::~TestPayments() {
  bool serving = false;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    serving = serving_;
  }
  // A serving thread is ended through the sandbox; one still waiting in poll is woken by a byte in
  // the pipe.
  if (serving) {
    sandbox_->Stop();
  } else if (wakePipe_[1] >= 0) {
    const char end = 0;
    while (::write(wakePipe_[1], &end, 1) < 0 && errno == EINTR) {
    }
  }
  // The join comes before the closes, as the thread may still be polling the pipe.
  if (thread_.joinable()) thread_.join();
  for (int fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void TestPayments::ServeFromFirstCall() {
  // Poll only watches the listening socket and accepts nothing, so the first caller stays queued
  // for Run to take.
  pollfd waits[2] = {{sandbox_->listeningSocket(), POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
  while (::poll(waits, 2, -1) < 0 && errno == EINTR) {
  }
  {
    std::lock_guard lock(mutex_);
    if (ending_) return;
    serving_ = true;
  }
  sandbox_->Run();
}

std::unique_ptr<LocalPayCenter> StartTestPayments(const FunctionDefineSettings& keys,
                                                  const std::filesystem::path& dataFolder, std::string& error) {
  return TestPayments::Start(keys, dataFolder, error);
}

std::string TestPayments::root() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace app
