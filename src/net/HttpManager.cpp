#include "net/HttpManager.h"

#include "net/ApiCatalogue.h"
#include "net/HTTPHelper.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "util/DebugLog.h"
#include "util/GameDevice.h"
#include "util/HelperFuncs.h"
#include "util/LogRedaction.h"

namespace NetWork {

namespace {

// Parentheses matter: they ask for 64 dashes, while braces would build the two-character string
// "@-".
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
  // The device service may be absent, for which each header has a fallback, so all three names are
  // set either way.
  headers = {{"UnityVer", device ? device->engineVersion() : std::string(engine::kEngineVersion)},
             {"AppVer", device ? device->appVersion() : std::string()},
             {"AppPlatform", device ? device->platformName() : std::string()}};
  // DoResponse looks parsers up by api name, so they have to be registered before the first answer
  // arrives.
  RegisterGameServerParsers(parsers);
  engine::http::HttpClient::Of(scene());
}

void HttpManager::Start() {
  if (Instance(scene()) != this) return;
  GSAPIURL = Settings().payCenterUrl + "/api";
  LogRedaction::AddSecret(Settings().authKey);
  LogRedaction::AddSecret(Settings().messageEncryptKey);
  LogRedaction::AddSecret(Settings().payCenterAppSecret);
}

void HttpManager::Post(std::shared_ptr<HttpRequest> task) {
  if (!task || !task->doWithNoToken) return;
  PostTask(std::move(task));
}

void HttpManager::Get(std::shared_ptr<HttpRequest> task) {
  if (!task || !task->doWithNoToken) return;
  GetTask(std::move(task));
}

const std::string& HttpManager::Timezone() {
  // Worked out on first use and then kept, so a later change of the device's zone goes unnoticed.
  if (timezone.empty()) {
    timezone = HttpRequest::HoursText(GameDevice::UtcOffsetSeconds(scene().GetSystem<engine::DeviceServices>()));
    DebugLog::Orange("本地时区 => UTC：" + timezone);
  }
  return timezone;
}

void HttpManager::SetDefHeaders(engine::http::Request& request) const {
  for (const auto& [name, value] : headers) request.SetHeader(name, value);
}

std::string HttpManager::BuildEncryptedEnvelope(HttpRequest& task, std::span<const uint8_t> body,
                                                std::string_view encryptKey) {
  engine::json::Value envelope = engine::json::Value::object();
  envelope["encrypted"] = HttpRequest::EnvelopeCipherText(encryptKey, body);
  envelope["timestamp"] = task.GetParamTimeStamp();
  // Signed only after both members are in place, since the signature is made from the envelope.
  const std::string signature = task.GenEncryptSignature(envelope);
  // Written out directly: the members are Base64, a number and hex digits, which JSON
  // carries as they are, and escaping the long cipher text character by character would cost
  // more than encrypting it. The text equals the JSON writer's compact form.
  const std::string& encrypted = envelope["encrypted"].get_ref<const std::string&>();
  std::string text;
  // The fixed text takes 44 characters and an int at most 11, so 64 spare ones avoid a regrowth.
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
  // Both the global setting and the task's own flag must be on; otherwise the plain body is sent.
  if (Settings().isOpenMessageEncrypt && task.isEncrypt) {
    std::string envelope = BuildEncryptedEnvelope(task, body, Settings().messageEncryptKey);
    return {envelope.begin(), envelope.end()};
  }
  return body;
}

void HttpManager::Refuse(ServerCall& call, const std::string& why) {
  // The cast is unchecked, so only an HttpRequest may be passed in.
  auto& task = static_cast<HttpRequest&>(call);
  DebugLog::LogError("HttpManager refused to send api=【" + task.api + "】: " + why);
  Callback(task, Response::Failure(HttpRespCode::Initial, "[" + task.api + "]: error=" + why));
}

void HttpManager::Callback(HttpRequest& task, const std::shared_ptr<Response>& response) {
  RunCallback(task.OnResult, response, "HttpManager", task.api);
}

bool HttpManager::DoResponse(HttpRequest& task, engine::http::Request& request) {
  if (noHandleResponseAPIs.contains(task.api)) return true;

  if (request.state() != engine::http::RequestState::Finished) {
    const std::string error = HTTPHelper::ToRequestErrorString(request);
    SendClientLogError("HttpManager transport failed: api=【" + task.api + "】, error=" + LogRedaction::Apply(error),
                       0);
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
      response = parsers.ToObjectEx(task.api, text);
      if (!response) response = Response::Failure(HttpRespCode::SerializeFailEx, "[" + task.api + "]");
    }
  }

  const int code = response->code;
  // Each answer code's handling is laid out as a block, so that the fall-through and the returns
  // stand out.
  // clang-format off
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
                    " message=" + LogRedaction::Apply(response->message) +
                    " error=" + LogRedaction::Apply(response->error) + DebugLog::End + "\n" + JsonBlock(text));
      Callback(task, response);
      return true;
  }
  // clang-format on
}

void HttpManager::SendClientLogError(const std::string& info, int) { DebugLog::LogWarning(info); }

}  // namespace NetWork
