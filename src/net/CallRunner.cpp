/*
 * Runs each server call as a coroutine around one shared task. PostTask and GetTask claim the api
 * and start Request, which sends the attempt; its completion reaches OnRequestFinished, which
 * either ends the call or starts DoRequest, leading back into Request. The claim in uniqueAPIs
 * spans the delay and the time on the wire, and the task's repeat count carries over from one
 * attempt to the next.
 */
#include "net/CallRunner.h"

#include "platform/engine/Component.h"
#include "platform/http/HttpClient.h"

namespace NetWork {

namespace {

const ServerSettings kNoSettings;

}  // namespace

CallRunner::CallRunner(engine::Component& host) : host_(host) {}

const ServerSettings& CallRunner::Settings() const { return settings ? *settings : kNoSettings; }

void CallRunner::PostTask(std::shared_ptr<ServerCall> task) {
  if (IsUniqued(*task)) return;
  host_.StartRoutine(Request(std::move(task)));
}

void CallRunner::GetTask(std::shared_ptr<ServerCall> task) {
  if (IsUniqued(*task)) return;
  task->isGet = true;
  host_.StartRoutine(Request(std::move(task)));
}

// The insert tests and claims in one step: false means the caller now holds the api, and it stays
// blocked until something erases it.
bool CallRunner::IsUniqued(const ServerCall& task) { return !uniqueAPIs.insert(task.api).second; }

void CallRunner::ShowWaittingUI(const ServerCall& task) const {
  if (overlay) overlay->ShowForCall(task.waitParentEx.get(), task.OverlayName(), task.waitParent.get(), task.waitDesc);
}

void CallRunner::HideWaittingUI(const ServerCall& task) const {
  if (overlay) overlay->HideForCall(task.waitParentEx.get(), task.OverlayName());
}

engine::Routine CallRunner::Request(std::shared_ptr<ServerCall> task) {
  if (const float delay = task->SendDelay(); delay > 0) co_await engine::WaitForSeconds{delay};
  if (std::optional<std::string> refusal = task->Refusal()) {
    // Like any completion, the failure comes from a later frame, never from inside Post.
    co_await engine::NextFrame{};
    // Freed before Refuse, so that whatever it calls back can post the same api again.
    uniqueAPIs.erase(task->api);
    HideWaittingUI(*task);
    Refuse(*task, *refusal);
    co_return;
  }
  // Counted before sending: a repeat of 2 leaves 1 after the first attempt, which permits one
  // more, and 0 after the second, which ends it.
  task->repeat -= 1;

  const std::string url = ApiRoot() + "/" + task->api;
  std::shared_ptr<engine::http::Request> request;
  if (task->isGet) {
    request = std::make_shared<engine::http::Request>(engine::http::Method::Get, url + "?" + task->GenGetParams());
  } else {
    request = std::make_shared<engine::http::Request>(engine::http::Method::Post, url);
    if (task->useRawData) {
      request->SetHeader("Content-Type", "application/json");
      request->SetRawData(RawBody(*task));
    } else {
      task->SetRequestFields(*request);
    }
  }
  request->timeoutSeconds = task->timeout;
  AddDefaultHeaders(*request);

  // The runner lives inside its host; a completion after the host is gone finds no one.
  engine::Ref<engine::Component> host(&host_);
  request->SetOnFinished([this, host, task](engine::http::Request& finished) {
    if (host) OnRequestFinished(task, finished);
  });
  engine::http::HttpClient::Of(host_.scene()).Send(request);
  ShowWaittingUI(*task);
}

engine::Routine CallRunner::DoRequest(std::shared_ptr<ServerCall> task) {
  ShowWaittingUI(*task);
  // OnRequestFinished freed the api, so it is claimed again here; a new post of it during the
  // pause is dropped.
  uniqueAPIs.insert(task->api);
  if (task->repeatSpace > 0) co_await engine::WaitForSeconds{task->repeatSpace};
  // Request applies the call's SendDelay again, on top of this pause.
  host_.StartRoutine(Request(std::move(task)));
}

void CallRunner::OnRequestFinished(const std::shared_ptr<ServerCall>& task, engine::http::Request& request) {
  // The overlay and the claim go first, so a callback run by Dispatch can already start another
  // call of this api.
  HideWaittingUI(*task);
  uniqueAPIs.erase(task->api);
  const bool handled = Dispatch(*task, request);
  if (!handled && task->repeat >= 1 && MayRetry(*task)) host_.StartRoutine(DoRequest(task));
}

}  // namespace NetWork
