/*
 * Sends pay-center calls and gives each record's OnResult a JSON text. A successful answer is
 * passed on unchanged, while an HTTP error status or a refusal is wrapped in a failure envelope of
 * one shape. A transport failure makes no callback and returns false. Start has to run first,
 * since it builds the API root.
 */
#include "net/paycenter/PayCenterHttpManager.h"

#include "net/HTTPHelper.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "util/DebugLog.h"
#include "util/LogRedaction.h"

namespace NetWorkPayC {

void PayCenterHttpManager::OnInstanceAwake() { engine::http::HttpClient::Of(scene()); }

void PayCenterHttpManager::Start() {
  // An instance that is not the scene's registered one sets up nothing.
  if (Instance(scene()) != this) return;
  APIURL = Settings().payCenterUrl + "/api/" + std::string(APIVersion);
  // Registered at start, before the log calls in DoResponse rely on redaction.
  LogRedaction::AddSecret(Settings().payCenterAppSecret);
}

void PayCenterHttpManager::Post(std::shared_ptr<PayCenterRequest> task) {
  if (!task) return;
  PostTask(std::move(task));
}

void PayCenterHttpManager::Get(std::shared_ptr<PayCenterRequest> task) {
  if (!task) return;
  GetTask(std::move(task));
}

void PayCenterHttpManager::Refuse(NetWork::ServerCall& call, const std::string& why) {
  auto& task = static_cast<PayCenterRequest&>(call);
  DebugLog::LogError("PayCenterHttpManager refused to send 【" + task.api + "】: " + why);
  Callback(task, FailureEnvelope(why));
}

// Callers parse a local failure like a server answer: status is 0 and the reason is in
// error.error_msg.
std::string PayCenterHttpManager::FailureEnvelope(const std::string& errorMessage) {
  engine::json::Value error = engine::json::Value::object();
  error["error_code"] = 0;
  error["error_msg"] = errorMessage;
  engine::json::Value envelope = engine::json::Value::object();
  envelope["info"] = "";
  envelope["status"] = 0;
  envelope["error"] = std::move(error);
  return engine::json::Dump(envelope);
}

void PayCenterHttpManager::Callback(PayCenterRequest& task, const std::string& text) {
  NetWork::RunCallback(task.OnResult, text, "PayCenterHttpManager", task.api);
}

bool PayCenterHttpManager::DoResponse(PayCenterRequest& task, engine::http::Request& request) {
  // The state is tested first because the response is dereferenced below without a null check.
  if (request.state() != engine::http::RequestState::Finished) {
    DebugLog::LogWarning("PayCenterHttpManager transport failed 【" + task.api +
                         "】:" + LogRedaction::Apply(HTTPHelper::ToRequestErrorString(request)));
    return false;
  }
  const engine::http::Response& http = *request.response();
  if (http.IsSuccess()) {
    engine::Log::Info("<color=purple>【PayCenter Response " + task.api + "】 </color>" +
                      LogRedaction::Apply(http.body));
    // The caller gets the full body; redaction applies to the log line alone.
    Callback(task, http.body);
    return true;
  }
  const std::string error = HTTPHelper::ToHTTPResponseErrorString(http);
  Callback(task, FailureEnvelope(error));
  DebugLog::LogWarning("PayCenterHttpManager server error 【" + task.api + "】:" + error);
  return true;
}

}  // namespace NetWorkPayC
