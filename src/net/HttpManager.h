#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "net/CallRunner.h"
#include "net/HttpRequest.h"
#include "net/ResponseParser.h"
#include "util/InstanceMonoBase.h"

namespace engine::http {
class Request;
}

namespace NetWork {

// Sends game-server calls through the call runner, with the default headers and, when the
// settings and the record ask for it, the encrypted envelope; decodes each answer into the
// API's typed Response and dispatches it by result code to the record's callback. Every
// completion arrives on the main thread.
class HttpManager final : public InstanceMonoBase<HttpManager>, public CallRunner {
 public:
  static inline const std::set<std::string, std::less<>> ignorePopupNoticeAPIs = {"rank/info", "history/match"};
  static inline const std::set<std::string, std::less<>> callbackPopupNoticeAPIs = {"game/start"};
  static inline const std::set<std::string, std::less<>> noHandleResponseAPIs = {"client/report"};

  HttpManager() : CallRunner(static_cast<engine::Component&>(*this)) {}

  // The API root: the settings' root and "/api", set when the manager starts.
  std::string GSAPIURL;
  std::vector<std::pair<std::string, std::string>> headers;
  // The typed answer of every API this client knows.
  ResponseParser parsers;
  // The device's UTC offset in whole hours, computed on first use; and the language prefix
  // of the login parameters.
  std::string timezone;
  std::string crackCommon;

  // Hand a record over; dropped without a callback when its doWithNoToken is clear or when a
  // call of the same API is already out.
  void Post(std::shared_ptr<HttpRequest> task);
  void Get(std::shared_ptr<HttpRequest> task);

  const std::string& Timezone();
  void SetDefHeaders(engine::http::Request& request) const;
  // The raw POST body: the JSON body, or its encrypted envelope when both the settings and
  // the record ask for it.
  std::vector<uint8_t> CheckUseEncryptData(HttpRequest& task);
  // The envelope JSON of an already encoded body.
  static std::string BuildEncryptedEnvelope(HttpRequest& task, std::span<const uint8_t> body,
                                            std::string_view encryptKey);
  // True when the call is over ("handled"); false asks for a retry while attempts remain.
  bool DoResponse(HttpRequest& task, engine::http::Request& request);
  void SendClientLogError(const std::string& info, int ta);

  void Start() override;

 protected:
  void OnInstanceAwake() override;

  const std::string& ApiRoot() const override { return GSAPIURL; }
  std::vector<uint8_t> RawBody(ServerCall& task) override {
    return CheckUseEncryptData(static_cast<HttpRequest&>(task));
  }
  void AddDefaultHeaders(engine::http::Request& request) const override { SetDefHeaders(request); }
  bool Dispatch(ServerCall& task, engine::http::Request& request) override {
    return DoResponse(static_cast<HttpRequest&>(task), request);
  }
  bool MayRetry(const ServerCall& task) const override { return static_cast<const HttpRequest&>(task).doWithNoToken; }
  // One callback with the transport code of a call that never started, no retry.
  void Refuse(ServerCall& task, const std::string& why) override;

 private:
  static void Callback(HttpRequest& task, const std::shared_ptr<Response>& response);
};

}  // namespace NetWork
