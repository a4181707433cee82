/*
 * Ties a browser backend to a component's life and screen area. Awake makes the backend and wires
 * a relay to the public handlers, OnEnable places and shows it, Update polls it, and OnDestroy
 * releases it. Backend events reach the game during that poll. Without a backend, commands do
 * nothing and scripts are answered with an error.
 */
#include "platform/webview/WebView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/webview/WebViewHost.h"

namespace engine::webview {

namespace {

// Forwards to the handler when it is set.
template <class... Args>
auto Forward(std::function<void(Args...)> WebViewEvents::*handler, const WebViewEvents& events) {
  // Holds a reference and looks the handler up on each call, so handlers set or replaced after
  // Awake still take effect; `events` must outlive the relay.
  return [&events, handler](Args... args) {
    if (events.*handler) (events.*handler)(args...);
  };
}

}  // namespace

void WebView::Awake() {
  if (auto* host = scene().GetSystem<WebViewHost>()) backend_ = host->CreateBackend();
  relay_.pageStarted = Forward(&WebViewEvents::pageStarted, events);
  relay_.pageFinished = Forward(&WebViewEvents::pageFinished, events);
  relay_.pageError = Forward(&WebViewEvents::pageError, events);
  relay_.progressChanged = Forward(&WebViewEvents::progressChanged, events);
  relay_.messageReceived = Forward(&WebViewEvents::messageReceived, events);
  relay_.fileDownloadStarted = Forward(&WebViewEvents::fileDownloadStarted, events);
  relay_.fileDownloadFinished = Forward(&WebViewEvents::fileDownloadFinished, events);
  // An unset handler counts as consent. The backend may still use itself after this returns, as
  // HelperWebView does to send the answer, so it must survive the callback.
  relay_.shouldClose = [this] {
    const bool close = events.shouldClose ? events.shouldClose() : true;
    if (close) {
      HideAtOnce();
      scene().Destroy(gameObject());
    }
    return close;
  };
}

void WebView::OnEnable() {
  if (!backend_) return;
  // Placed before it is shown, so the browser does not appear at an old position. A rect that
  // moves later is not followed until the next enable.
  PlaceOverRect();
  backend_->Show();
}

void WebView::OnDisable() {
  if (backend_) backend_->HideAtOnce();
}

void WebView::Update() {
  if (backend_) backend_->Poll(relay_);
}

// For a HelperWebView this may wait for the helper process to exit.
void WebView::OnDestroy() { backend_.reset(); }

void WebView::PlaceOverRect() {
  const RectTransform* rect = RectTransform::Of(gameObject());
  if (!rect) return;
  const RectTransform* root = rect;
  while (root->parentRectTransform()) root = root->parentRectTransform();
  Vec3 corners[4];
  rect->GetWorldCorners(corners);
  Vec3 screen[4];
  root->GetWorldCorners(screen);
  // Window pixels count from the top-left corner; the canvas counts from the bottom-left.
  const float screenTop = screen[1].y;
  // With the root's top at 720 and a rect spanning x 100 to 500 and y 120 to 620, the frame is x
  // 100, y 100, width 400, height 500. The x is used as it stands, so the root's left edge is
  // taken to be at 0.
  backend_->SetFrame(static_cast<int>(std::lround(corners[1].x)),
                     static_cast<int>(std::lround(screenTop - corners[1].y)),
                     static_cast<int>(std::lround(corners[2].x - corners[1].x)),
                     static_cast<int>(std::lround(corners[1].y - corners[0].y)));
}

void WebView::Load(const std::string& url) {
  if (backend_) backend_->Load(url);
}

std::string WebView::CurrentUrl() const { return backend_ ? backend_->CurrentUrl() : std::string(); }

void WebView::GoBack() {
  if (backend_) backend_->GoBack();
}

void WebView::Stop() {
  if (backend_) backend_->Stop();
}

void WebView::CleanCache() {
  if (backend_) backend_->CleanCache();
}

void WebView::HideAtOnce() {
  if (backend_) backend_->HideAtOnce();
}

void WebView::SetShowSpinnerWhileLoading(bool on) {
  if (backend_) backend_->SetShowSpinnerWhileLoading(on);
}

void WebView::SetBackgroundColor(Color color) {
  if (backend_) backend_->SetBackgroundColor(color);
}

void WebView::AddJavaScript(const std::string& script, ScriptDone done) {
  if (backend_) backend_->AddJavaScript(script, std::move(done));
  else if (done) done({"", "-1", "no browser"});
}

void WebView::EvaluateJavaScript(const std::string& script, ScriptDone done) {
  if (backend_) backend_->EvaluateJavaScript(script, std::move(done));
  else if (done) done({"", "-1", "no browser"});
}

}  // namespace engine::webview
