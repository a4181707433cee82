#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/webview/WebViewBackend.h"

namespace engine::webview {

// A browser view on an interface element: it shows pages over the element's rectangle. The
// browser comes from the scene's WebViewHost when the component wakes; without a host the
// component stays blank (no address, no events, scripts answer an error). Events arrive in
// `events`, once a frame while the object is active. The view shows while the object is
// active and hides with it. A should-close request that `events.shouldClose` allows (or
// leaves unanswered) hides the view and destroys its object.
class WebView final : public Component {
 public:
  WebViewEvents events;

  void Load(const std::string& url);
  std::string CurrentUrl() const;
  void GoBack();
  void Stop();
  void CleanCache();
  void HideAtOnce();
  void SetShowSpinnerWhileLoading(bool on);
  void SetBackgroundColor(Color color);
  void AddJavaScript(const std::string& script, ScriptDone done);
  void EvaluateJavaScript(const std::string& script, ScriptDone done);

  // The browser behind it, or null without a host.
  WebViewBackend* backend() const { return backend_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaceOverRect();

  std::unique_ptr<WebViewBackend> backend_;
  WebViewEvents relay_;  // what the backend calls: `events`, plus closing on an allowed request
};

}  // namespace engine::webview
