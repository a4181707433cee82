#include "net/HttpManager.h"

#include "monetisation/FunctionDefine.h"
#include "monetisation/WaittingUI.h"
#include "net/ApiCatalogue.h"
#include "net/HTTPHelper.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "util/DebugLog.h"
#include "util/HelperFuncs.h"
#include "util/LogRedaction.h"

namespace NetWork {

namespace {

const std::string kRuler(64, '-');

std::string JsonBlock(const std::string& text) {
  return "json text start " + kRuler + "\n" + LogRedaction::Apply(text) + "\n" + "json text end " + kRuler;
}

std::string Format3(const char* head, int code, const std::string& api, const std::string& text) {
  return std::string(head) + "code=" + std::to_string(code) + " api=" + api + " json=" + LogRedaction::Apply(text);
}

}  // namespace

void HttpManager::OnInstanceAwake() {
  const engine::DeviceServices* device = scene().GetSystem<engine::DeviceServices>();
  headers = {{"UnityVer", device ? device->engineVersion() : std::string(engine::kEngineVersion)},
             {"AppVer", device ? device->appVersion() : std::string()},
             {"AppPlatform", device ? device->platformName() : std::string()}};
  RegisterGameServerParsers();
  engine::http::HttpClient::Of(scene());
}

void HttpManager::Start() {
  if (Instance() != this) return;
  const FunctionDefine* config = FunctionDefine::Instance();
  GSAPIURL = (config ? config->payCenterUrl : std::string()) + "/api";
  if (config) {
    LogRedaction::AddSecret(config->authKey);
    LogRedaction::AddSecret(config->messageEncryptKey);
    LogRedaction::AddSecret(config->payCenterAppSecret);
  }
}

void HttpManager::OnDestroy() {
  // Calls of this manager die with it; their APIs are free for the next one.
  if (Instance() == this || !Instance()) uniqueAPIs.clear();
}

void HttpManager::Post(std::shared_ptr<HttpRequest> task) {
  if (!task || !task->doWithNoToken) return;
  if (HttpManager* manager = Instance()) manager->PostTask(std::move(task));
}

void HttpManager::Get(std::shared_ptr<HttpRequest> task) {
  if (!task || !task->doWithNoToken) return;
  if (HttpManager* manager = Instance()) manager->GetTask(std::move(task));
}

void HttpManager::PostTask(std::shared_ptr<HttpRequest> task) {
  if (IsUniqued(*task)) return;
  StartRoutine(Request(std::move(task)));
}

void HttpManager::GetTask(std::shared_ptr<HttpRequest> task) {
  if (IsUniqued(*task)) return;
  task->isGet = true;
  StartRoutine(Request(std::move(task)));
}

// Claims the call's api; answers true when a call of that api is already under way.
bool HttpManager::IsUniqued(const HttpRequest& task) { return !uniqueAPIs.insert(task.api).second; }

void HttpManager::SetDefHeaders(engine::http::Request& request) {
  for (const auto& [name, value] : headers) request.SetHeader(name, value);
}

void HttpManager::ShowWaittingUI(const HttpRequest& task) {
  WaittingUI::ShowForCall(task.waitParentEx.get(), task.waitName, task.waitParent.get(), task.waitDesc);
}

void HttpManager::HideWaittingUI(const HttpRequest& task) { WaittingUI::HideForCall(task.waitParentEx.get(), task.waitName); }

std::string HttpManager::BuildEncryptedEnvelope(HttpRequest& task, std::span<const uint8_t> body,
                                                std::string_view encryptKey) {
  engine::json::Value envelope = engine::json::Value::object();
  envelope["encrypted"] = HttpRequest::EnvelopeCipherText(encryptKey, body);
  envelope["timestamp"] = task.GetParamTimeStamp();
  const std::string signature = task.GenEncryptSignature(envelope);
  // Written out directly: the members are Base64, a number and hex digits, which JSON
  // carries as they are, and escaping the long cipher text character by character would cost
  // more than encrypting it. The text equals the JSON writer's compact form.
  const std::string& encrypted = envelope["encrypted"].get_ref<const std::string&>();
  std::string text;
  text.reserve(encrypted.size() + signature.size() + 64);
  text += R"({"encrypted":")";
  text += encrypted;
  text += R"(","timestamp":)";
  text += std::to_string(envelope["timestamp"].get<int>());
  text += R"(,"signature":")";
  text += signature;
  text += R"("})";
  return text;
}

std::vector<uint8_t> HttpManager::CheckUseEncryptData(HttpRequest& task) {
  std::vector<uint8_t> body = task.GenPostByteData();
  const FunctionDefine* config = FunctionDefine::Instance();
  if (config && config->isOpenMessageEncrypt && task.isEncrypt) {
    std::string envelope = BuildEncryptedEnvelope(task, body, config->messageEncryptKey);
    return {envelope.begin(), envelope.end()};
  }
  return body;
}

engine::Routine HttpManager::Request(std::shared_ptr<HttpRequest> task) {
  if (task->delayReq > 0) co_await engine::WaitForSeconds{task->delayReq};
  if (std::optional<std::string> refusal = task->Refusal()) {
    // Like any completion, the failure comes from a later frame, never from inside Post.
    co_await engine::NextFrame{};
    Refuse(*task, *refusal);
    co_return;
  }
  task->repeat -= 1;

  const std::string url = GSAPIURL + "/" + task->api;
  std::shared_ptr<engine::http::Request> request;
  if (task->isGet) {
    request = std::make_shared<engine::http::Request>(engine::http::Method::Get, url + "?" + task->GenGetParams());
  } else if (task->useRawData) {
    request = std::make_shared<engine::http::Request>(engine::http::Method::Post, url);
    request->SetHeader("Content-Type", "application/json");
    request->SetRawData(CheckUseEncryptData(*task));
  } else {
    request = std::make_shared<engine::http::Request>(engine::http::Method::Post, url);
    task->SetRequestFields(*request);
  }
  request->timeoutSeconds = task->timeout;
  SetDefHeaders(*request);

  engine::Ref<HttpManager> self(this);
  request->SetOnFinished([self, task](engine::http::Request& finished) {
    if (HttpManager* manager = self.get()) manager->OnRequestFinished(task, finished);
  });
  engine::http::HttpClient::Of(scene()).Send(request);
  ShowWaittingUI(*task);
}

engine::Routine HttpManager::DoRequest(std::shared_ptr<HttpRequest> task) {
  ShowWaittingUI(*task);
  uniqueAPIs.insert(task->api);
  if (task->repeatSpace > 0) co_await engine::WaitForSeconds{task->repeatSpace};
  StartRoutine(Request(std::move(task)));
}

void HttpManager::Refuse(HttpRequest& task, const std::string& why) {
  uniqueAPIs.erase(task.api);
  HideWaittingUI(task);
  DebugLog::LogError("HttpManager refused to send api=【" + task.api + "】: " + why);
  Callback(task, Response::Failure(HttpRespCode::Initial, "[" + task.api + "]: error=" + why));
}

void HttpManager::OnRequestFinished(const std::shared_ptr<HttpRequest>& task, engine::http::Request& request) {
  HideWaittingUI(*task);
  const bool handled = DoResponse(*task, request);
  if (!handled && task->repeat >= 1 && task->doWithNoToken) StartRoutine(DoRequest(task));
}

void HttpManager::Callback(HttpRequest& task, const std::shared_ptr<Response>& response) {
  if (!task.OnResult) return;
  try {
    task.OnResult(response);
  } catch (const std::exception& e) {
    // A failing callback must not take the frame loop down with it.
    engine::Log::Error("HttpManager callback of api=" + task.api + " failed: " + e.what());
  }
}

bool HttpManager::DoResponse(HttpRequest& task, engine::http::Request& request) {
  uniqueAPIs.erase(task.api);
  if (noHandleResponseAPIs.contains(task.api)) return true;

  if (request.state() != engine::http::RequestState::Finished) {
    const std::string error = HTTPHelper::ToRequestErrorString(request);
    SendClientLogError("HttpManager transport failed: api=【" + task.api + "】, error=" + LogRedaction::Apply(error), 0);
    if (task.CallOnceWhenError && task.repeat > 0) return false;
    int state = static_cast<int>(request.state());
    Callback(task, Response::Failure(state == 0 ? HttpRespCode::Initial : -state, error));
    return false;
  }

  const engine::http::Response& http = *request.response();
  std::string text;
  std::shared_ptr<Response> response;
  if (!http.IsSuccess()) {
    response = Response::Failure(HttpRespCode::HttpClientError,
                                 "[" + task.api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(http));
  } else {
    text = http.body;
    if (task.zip && text.find('{') == std::string::npos) text = HelperFuncs::ZipDecompress(text);
    if (task.needLog >= 1) {
      DebugLog::Log(std::string(DebugLog::HttpResponse) + "【Response " + task.api + "】" + DebugLog::End + " \n" +
                    JsonBlock(text));
    }
    if (text.empty()) {
      response = Response::Failure(HttpRespCode::UnZipFail, "[" + task.api + "]: error=解压 http text 失败");
    } else {
      response = ResponseParser::ToObjectEx(task.api, text);
      if (!response) response = Response::Failure(HttpRespCode::SerializeFailEx, "[" + task.api + "]");
    }
  }

  const int code = response->code;
  switch (code) {
    case HttpRespCode::Succ:
      Callback(task, response);
      return true;
    case HttpRespCode::ServerError:
      DebugLog::LogWarning(Format3("服务器错误：", code, task.api, text));
      Callback(task, response);
      return true;
    case HttpRespCode::SignError:
      DebugLog::LogError(Format3("签名错误：", code, task.api, text));
      Callback(task, response);
      return true;
    case HttpRespCode::ReLogin:
    case HttpRespCode::Black:
    case HttpRespCode::Frozen:
    case HttpRespCode::CommonErrorCode:
      Callback(task, response);
      return true;
    case HttpRespCode::WithdrawCannotBeCancelled:
    case HttpRespCode::ServerStopped:
    case HttpRespCode::LimitLogin:
    case HttpRespCode::NoAccount:
      return true;
    case HttpRespCode::WillStopServer:
      if (callbackPopupNoticeAPIs.contains(task.api)) Callback(task, response);
      return true;
    case HttpRespCode::SerializeFail:
    case HttpRespCode::UnZipFail:
    case HttpRespCode::HttpClientError:
      DebugLog::LogWarning(LogRedaction::Apply(response->error));
      [[fallthrough]];
    case HttpRespCode::SerializeFailEx:
      if (task.CallOnceWhenError && task.repeat > 0) return false;
      Callback(task, response);
      return false;
    default:
      DebugLog::Log(std::string(DebugLog::HttpError) + "【Response " + task.api + "】 code=" + std::to_string(code) +
                    " message=" + LogRedaction::Apply(response->message) + " error=" + LogRedaction::Apply(response->error) +
                    DebugLog::End + "\n" + JsonBlock(text));
      Callback(task, response);
      return true;
  }
}

void HttpManager::SendClientLogError(const std::string& info, int) { DebugLog::LogWarning(info); }

}  // namespace NetWork
