#pragma once

#include <memory>
#include <string>

#include "net/ApiNames.h"
#include "net/CallRunner.h"
#include "net/paycenter/PayCenterRequest.h"
#include "util/InstanceMonoBase.h"

namespace engine::http {
class Request;
}

namespace NetWorkPayC {

// Sends pay-center calls through the call runner and hands the answer text to the callback.
// A transport failure never reaches the callback (it is tried again while attempts remain);
// an HTTP error status reaches it once as a failure envelope.
class PayCenterHttpManager final : public InstanceMonoBase<PayCenterHttpManager>, public NetWork::CallRunner {
 public:
  static constexpr std::string_view APIVersion = ApiName::PayCenterVersion;

  PayCenterHttpManager() : CallRunner(static_cast<engine::Component&>(*this)) {}

  // The API root: the settings' root and "/api/v1", set when the manager starts.
  std::string APIURL;

  static void Post(std::shared_ptr<PayCenterRequest> task);
  static void Get(std::shared_ptr<PayCenterRequest> task);

  bool DoResponse(PayCenterRequest& task, engine::http::Request& request);

  // The answer text that stands for an HTTP error status.
  static std::string FailureEnvelope(const std::string& errorMessage);

  void Start() override;

 protected:
  void OnInstanceAwake() override;

  const std::string& ApiRoot() const override { return APIURL; }
  bool Dispatch(NetWork::ServerCall& task, engine::http::Request& request) override {
    return DoResponse(static_cast<PayCenterRequest&>(task), request);
  }
  // One failure envelope to the callback, no retry.
  void Refuse(NetWork::ServerCall& task, const std::string& why) override;

 private:
  static void Callback(PayCenterRequest& task, const std::string& text);
};

}  // namespace NetWorkPayC
