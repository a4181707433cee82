#include "app/TestPayments.h"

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
  payments->thread_ = std::thread([server = payments->sandbox_.get()] { server->Run(); });
  engine::Log::Info("test payments: the game's sandbox pay center takes every payment, at " + payments->root());
  return payments;
}

TestPayments::~TestPayments() {
  if (sandbox_) sandbox_->Stop();
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<LocalPayCenter> StartTestPayments(const FunctionDefineSettings& keys,
                                                  const std::filesystem::path& dataFolder, std::string& error) {
  return TestPayments::Start(keys, dataFolder, error);
}

std::string TestPayments::root() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace app
