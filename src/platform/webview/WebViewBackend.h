#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"

namespace engine::webview {

// What a script call answers: the call's identifier, a result code ("0" means the script
// ran) and data (the script's value as text, or the error message).
struct ScriptResult {
  std::string identifier;
  std::string resultCode;
  std::string data;
};
using ScriptDone = std::function<void(const ScriptResult&)>;

// The page events of a web view. Unset handlers ignore their event. They run on the main
// thread, from WebViewBackend::Poll.
struct WebViewEvents {
  std::function<void(const std::string& url)> pageStarted;
  std::function<void(int statusCode, const std::string& url)> pageFinished;
  std::function<void(int errorCode, const std::string& message)> pageError;
  std::function<void(float progress)> progressChanged;
  std::function<void(const std::string& message)> messageReceived;
  // Asked when the page or the user wants the view closed; true lets it close.
  std::function<bool()> shouldClose;
  std::function<void(const std::string& url)> fileDownloadStarted;
  std::function<void(const std::string& url, const std::string& path)> fileDownloadFinished;
};

// A browser engine showing pages over the game. A backend is one browser view; the WebView
// component owns it and forwards to it. Commands take effect in order; what the browser
// reports comes back through Poll.
class WebViewBackend {
 public:
  virtual ~WebViewBackend() = default;

  virtual void Load(const std::string& url) = 0;
  // The address shown now ("" before the first load).
  virtual std::string CurrentUrl() const = 0;
  virtual void GoBack() = 0;
  virtual void Stop() = 0;
  virtual void CleanCache() = 0;
  virtual void Show() = 0;
  // Hides the view at once: no fade, no edge transition, no completion.
  virtual void HideAtOnce() = 0;
  virtual void SetShowSpinnerWhileLoading(bool on) = 0;
  virtual void SetBackgroundColor(Color color) = 0;
  // Where the view sits, in window pixels.
  virtual void SetFrame(int x, int y, int width, int height) = 0;
  // Runs a script in the current page to add its definitions to it.
  virtual void AddJavaScript(const std::string& script, ScriptDone done) = 0;
  // Runs a script in the current page; the result carries its value as text.
  virtual void EvaluateJavaScript(const std::string& script, ScriptDone done) = 0;
  // Delivers every event and script result that arrived since the last call.
  virtual void Poll(WebViewEvents& events) = 0;
};

}  // namespace engine::webview
