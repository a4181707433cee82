/*
 * Plays a browser's part without one: commands are recorded the moment they are called, while
 * whatever a page would report is queued in pending_ as closures that run only inside Poll.
 * Navigate, Finish, RequestClose and Answer share that queue, so events and script results arrive
 * in the order they were made.
 */
#include "platform/webview/ScriptedWebView.h"

#include <algorithm>

namespace engine::webview {

void ScriptedWebView::Navigate(const std::string& url) {
  url_ = url;
  pending_.push_back([url](WebViewEvents& e) {
    if (e.pageStarted) e.pageStarted(url);
  });
}

void ScriptedWebView::Finish(int statusCode) {
  // The address is copied now, so a Navigate made before the next Poll does not change what this
  // event reports.
  pending_.push_back([url = url_, statusCode](WebViewEvents& e) {
    if (e.pageFinished) e.pageFinished(statusCode, url);
  });
}

ScriptedWebView::~ScriptedWebView() {
  // The slot is nulled, not erased, so the other views keep their positions in `made`. A host that
  // was given must outlive the view.
  if (host_) std::replace(host_->made.begin(), host_->made.end(), this, static_cast<ScriptedWebView*>(nullptr));
}

void ScriptedWebView::RequestClose() {
  // host_ is read after the handler returns, so the handler must not delete this view on the spot.
  pending_.push_back([this](WebViewEvents& e) {
    const bool answer = e.shouldClose ? e.shouldClose() : true;
    if (host_) host_->closeAnswers.push_back(answer);
  });
}

int ScriptedWebView::Count(const std::string& op) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}

void ScriptedWebView::Load(const std::string& url) {
  calls.push_back({"load", url});
  Navigate(url);
}

void ScriptedWebView::Show() {
  calls.push_back({"show", {}});
  visible = true;
}

void ScriptedWebView::HideAtOnce() {
  calls.push_back({"hide", {}});
  visible = false;
}

void ScriptedWebView::SetShowSpinnerWhileLoading(bool on) {
  calls.push_back({"spinner", {}});
  spinner = on;
}

void ScriptedWebView::SetBackgroundColor(Color color) {
  calls.push_back({"background", {}});
  background = color;
}

void ScriptedWebView::AddJavaScript(const std::string& script, ScriptDone done) {
  Answer("add", script, std::move(done));
}

void ScriptedWebView::EvaluateJavaScript(const std::string& script, ScriptDone done) {
  Answer("evaluate", script, std::move(done));
}

void ScriptedWebView::Answer(const std::string& kind, const std::string& script, ScriptDone done) {
  scripts.push_back({kind, script});
  // Identifiers count up from "1"; a prepared answer supplies only the code and the data, and its
  // own identifier is ignored.
  ScriptResult result{std::to_string(nextScript_++), "0", ""};
  if (!scriptAnswers.empty()) {
    const ScriptResult& given = scriptAnswers.front();
    result.resultCode = given.resultCode;
    result.data = given.data;
    scriptAnswers.pop_front();
  }
  pending_.push_back([done = std::move(done), result](WebViewEvents&) {
    if (done) done(result);
  });
}

void ScriptedWebView::Poll(WebViewEvents& events) {
  // Answers queued while delivering wait for the next poll, as a browser's would.
  auto due = std::move(pending_);
  // A moved-from deque has no promised content, so it is cleared explicitly.
  pending_.clear();
  for (auto& event : due) event(events);
}

std::unique_ptr<WebViewBackend> ScriptedWebViewHost::CreateBackend() {
  auto view = std::make_unique<ScriptedWebView>(this);
  made.push_back(view.get());
  return view;
}

}  // namespace engine::webview
