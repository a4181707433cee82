#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "net/HttpRequest.h"
#include "platform/engine/Routine.h"
#include "util/InstanceMonoBase.h"

class ServerTimeTool;

namespace engine::http {
class Request;
}

namespace NetWork {

// Sends game-server calls: one call per API at a time, waits and retries by the record's
// policy, shows the waiting overlay while a call is out, decodes the answer into the API's
// typed Response and dispatches it by result code to the record's callback. Every
// completion arrives on the main thread.
class HttpManager final : public InstanceMonoBase<HttpManager> {
 public:
  // The scene's game clock, which stamps the calls.
  const ServerTimeTool* serverTime = nullptr;
  static inline std::set<std::string, std::less<>> uniqueAPIs;
  static inline std::string GSAPIURL;
  static inline std::vector<std::pair<std::string, std::string>> headers;
  static inline const std::set<std::string, std::less<>> ignorePopupNoticeAPIs = {"rank/info", "history/match"};
  static inline const std::set<std::string, std::less<>> callbackPopupNoticeAPIs = {"game/start"};
  static inline const std::set<std::string, std::less<>> noHandleResponseAPIs = {"client/report"};

  // Hand a record over; dropped without a callback when its doWithNoToken is clear, when
  // there is no manager, or when a call of the same API is already out.
  static void Post(std::shared_ptr<HttpRequest> task);
  static void Get(std::shared_ptr<HttpRequest> task);

  void PostTask(std::shared_ptr<HttpRequest> task);
  void GetTask(std::shared_ptr<HttpRequest> task);
  bool IsUniqued(const HttpRequest& task);
  static void SetDefHeaders(engine::http::Request& request);
  static void ShowWaittingUI(const HttpRequest& task);
  static void HideWaittingUI(const HttpRequest& task);
  // The raw POST body: the JSON body, or its encrypted envelope when both the configuration
  // and the record ask for it.
  static std::vector<uint8_t> CheckUseEncryptData(HttpRequest& task);
  // The envelope JSON of an already encoded body.
  static std::string BuildEncryptedEnvelope(HttpRequest& task, std::span<const uint8_t> body, std::string_view encryptKey);
  void OnRequestFinished(const std::shared_ptr<HttpRequest>& task, engine::http::Request& request);
  // True when the call is over ("handled"); false asks for a retry while attempts remain.
  bool DoResponse(HttpRequest& task, engine::http::Request& request);
  void SendClientLogError(const std::string& info, int ta);

  engine::Routine Request(std::shared_ptr<HttpRequest> task);
  engine::Routine DoRequest(std::shared_ptr<HttpRequest> task);

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnInstanceAwake() override;

 private:
  static void Callback(HttpRequest& task, const std::shared_ptr<Response>& response);
  // Ends a call that cannot be sent: one callback with the transport code of a call that
  // never started, no retry.
  void Refuse(HttpRequest& task, const std::string& why);
};

}  // namespace NetWork
