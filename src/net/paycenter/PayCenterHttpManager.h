#pragma once

#include <memory>
#include <set>
#include <string>

#include "net/ApiNames.h"
#include "net/paycenter/PayCenterRequest.h"
#include "platform/engine/Routine.h"
#include "util/InstanceMonoBase.h"

class ServerTimeTool;

namespace engine::http {
class Request;
}

namespace NetWorkPayC {

// Sends pay-center calls: one per API at a time, with the waiting overlay, retries of
// transport failures, and the answer text handed to the callback. A transport failure
// never reaches the callback; an HTTP error status reaches it once as a failure envelope.
class PayCenterHttpManager final : public InstanceMonoBase<PayCenterHttpManager> {
 public:
  // The scene's game clock, which stamps the calls.
  const ServerTimeTool* serverTime = nullptr;
  static constexpr std::string_view APIVersion = ApiName::PayCenterVersion;
  static inline std::set<std::string, std::less<>> uniqueAPIs;
  static inline std::string APIURL;

  static void Post(std::shared_ptr<PayCenterRequest> task);
  static void Get(std::shared_ptr<PayCenterRequest> task);

  void PostTask(std::shared_ptr<PayCenterRequest> task);
  void GetTask(std::shared_ptr<PayCenterRequest> task);
  bool IsUniqued(const PayCenterRequest& task);
  static void ShowWaittingUI(const PayCenterRequest& task);
  static void HideWaittingUI(const PayCenterRequest& task);
  void OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task, engine::http::Request& request);
  bool DoResponse(PayCenterRequest& task, engine::http::Request& request);

  // The answer text that stands for an HTTP error status.
  static std::string FailureEnvelope(const std::string& errorMessage);

  engine::Routine Request(std::shared_ptr<PayCenterRequest> task);
  engine::Routine DoRequest(std::shared_ptr<PayCenterRequest> task);

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnInstanceAwake() override;

 private:
  static void Callback(PayCenterRequest& task, const std::string& text);
  // Ends a call that cannot be sent: one failure envelope to the callback, no retry.
  void Refuse(PayCenterRequest& task, const std::string& why);
};

}  // namespace NetWorkPayC
