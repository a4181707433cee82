#include "net/paycenter/PayCenterHttpManager.h"

#include "monetisation/FunctionDefine.h"
#include "monetisation/WaittingUI.h"
#include "net/HTTPHelper.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "util/DebugLog.h"
#include "util/LogRedaction.h"

namespace NetWorkPayC {

void PayCenterHttpManager::OnInstanceAwake() { engine::http::HttpClient::Of(scene()); }

void PayCenterHttpManager::Start() {
  if (Instance() != this) return;
  const FunctionDefine* config = FunctionDefine::Instance();
  APIURL = (config ? config->payCenterUrl : std::string()) + "/api/" + std::string(APIVersion);
  if (config) LogRedaction::AddSecret(config->payCenterAppSecret);
}

void PayCenterHttpManager::OnDestroy() {
  if (Instance() == this || !Instance()) uniqueAPIs.clear();
}

void PayCenterHttpManager::Post(std::shared_ptr<PayCenterRequest> task) {
  if (!task) return;
  if (PayCenterHttpManager* manager = Instance()) manager->PostTask(std::move(task));
}

void PayCenterHttpManager::Get(std::shared_ptr<PayCenterRequest> task) {
  if (!task) return;
  if (PayCenterHttpManager* manager = Instance()) manager->GetTask(std::move(task));
}

void PayCenterHttpManager::PostTask(std::shared_ptr<PayCenterRequest> task) {
  if (IsUniqued(*task)) return;
  StartRoutine(Request(std::move(task)));
}

void PayCenterHttpManager::GetTask(std::shared_ptr<PayCenterRequest> task) {
  if (IsUniqued(*task)) return;
  task->isGet = true;
  StartRoutine(Request(std::move(task)));
}

// Claims the call's api; answers true when a call of that api is already under way.
bool PayCenterHttpManager::IsUniqued(const PayCenterRequest& task) { return !uniqueAPIs.insert(task.api).second; }

void PayCenterHttpManager::ShowWaittingUI(const PayCenterRequest& task) {
  WaittingUI::ShowForCall(task.waitParentEx.get(), task._waitName, task.waitParent.get(), task.waitDesc);
}

void PayCenterHttpManager::HideWaittingUI(const PayCenterRequest& task) { WaittingUI::HideForCall(task.waitParentEx.get(), task._waitName); }

engine::Routine PayCenterHttpManager::Request(std::shared_ptr<PayCenterRequest> task) {
  if (task->delayRe > 0) co_await engine::WaitForSeconds{task->delayRe};
  if (std::optional<std::string> refusal = task->Refusal()) {
    // Like any completion, the failure comes from a later frame, never from inside Post.
    co_await engine::NextFrame{};
    Refuse(*task, *refusal);
    co_return;
  }
  task->repeat -= 1;

  const std::string url = APIURL + "/" + task->api;
  std::shared_ptr<engine::http::Request> request;
  if (task->isGet) {
    request = std::make_shared<engine::http::Request>(engine::http::Method::Get, url + "?" + task->GenGetParams());
  } else {
    request = std::make_shared<engine::http::Request>(engine::http::Method::Post, url);
    if (task->useRawData) {
      request->SetHeader("Content-Type", "application/json");
      request->SetRawData(task->GenPostByteData());
    } else {
      task->SetRequestFields(*request);
    }
  }
  request->timeoutSeconds = task->timeout;

  engine::Ref<PayCenterHttpManager> self(this);
  request->SetOnFinished([self, task](engine::http::Request& finished) {
    if (PayCenterHttpManager* manager = self.get()) manager->OnRequestFinished(task, finished);
  });
  engine::http::HttpClient::Of(scene()).Send(request);
  ShowWaittingUI(*task);
}

engine::Routine PayCenterHttpManager::DoRequest(std::shared_ptr<PayCenterRequest> task) {
  ShowWaittingUI(*task);
  uniqueAPIs.insert(task->api);
  if (task->repeatSpace > 0) co_await engine::WaitForSeconds{task->repeatSpace};
  StartRoutine(Request(std::move(task)));
}

void PayCenterHttpManager::Refuse(PayCenterRequest& task, const std::string& why) {
  uniqueAPIs.erase(task.api);
  HideWaittingUI(task);
  DebugLog::LogError("PayCenterHttpManager refused to send 【" + task.api + "】: " + why);
  Callback(task, FailureEnvelope(why));
}

void PayCenterHttpManager::OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task, engine::http::Request& request) {
  HideWaittingUI(*task);
  if (!DoResponse(*task, request) && task->repeat >= 1) StartRoutine(DoRequest(task));
}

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
  if (!task.OnResult) return;
  try {
    task.OnResult(text);
  } catch (const std::exception& e) {
    // An answer the caller could not read must not take the frame loop down with it.
    engine::Log::Error("PayCenterHttpManager callback of api=" + task.api + " failed: " + e.what());
  }
}

bool PayCenterHttpManager::DoResponse(PayCenterRequest& task, engine::http::Request& request) {
  uniqueAPIs.erase(task.api);
  if (request.state() != engine::http::RequestState::Finished) {
    DebugLog::LogWarning("PayCenterHttpManager transport failed 【" + task.api + "】:" +
                         LogRedaction::Apply(HTTPHelper::ToRequestErrorString(request)));
    return false;
  }
  const engine::http::Response& http = *request.response();
  if (http.IsSuccess()) {
    engine::Log::Info("<color=purple>【PayCenter Response " + task.api + "】 </color>" + LogRedaction::Apply(http.body));
    Callback(task, http.body);
    return true;
  }
  const std::string error = HTTPHelper::ToHTTPResponseErrorString(http);
  Callback(task, FailureEnvelope(error));
  DebugLog::LogWarning("PayCenterHttpManager server error 【" + task.api + "】:" + error);
  return true;
}

}  // namespace NetWorkPayC
