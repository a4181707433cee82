#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/webview/WebViewHost.h"

namespace engine::webview {

// A browser for tests: it loads nothing and keeps what it was asked, and the test plays the
// pages' part, queueing events that the next Poll delivers. Script calls are answered from
// `scriptAnswers` in order (success, "0", once it runs out).
class ScriptedWebViewHost;

class ScriptedWebView final : public WebViewBackend {
 public:
  explicit ScriptedWebView(ScriptedWebViewHost* host = nullptr) : host_(host) {}
  ~ScriptedWebView() override;

  struct Call {
    std::string op;    // "load", "back", "stop", "cleanCache", "show", "hide", "spinner", "background", "frame"
    std::string text;  // the address of a load
  };
  struct Script {
    std::string kind;  // "add" or "evaluate"
    std::string script;
  };

  std::vector<Call> calls;
  std::vector<Script> scripts;
  std::deque<ScriptResult> scriptAnswers;
  bool visible = false;
  bool spinner = false;
  Color background{0, 0, 0, 0};

  // The page moves to `url`: the current address changes and a page-started event is queued.
  void Navigate(const std::string& url);
  // A page-finished event for the current address.
  void Finish(int statusCode = 200);
  // A should-close request; its answer is kept in the host's closeAnswers.
  void RequestClose();
  // The number of calls of one kind.
  int Count(const std::string& op) const;

  void Load(const std::string& url) override;
  std::string CurrentUrl() const override { return url_; }
  void GoBack() override { calls.push_back({"back", {}}); }
  void Stop() override { calls.push_back({"stop", {}}); }
  void CleanCache() override { calls.push_back({"cleanCache", {}}); }
  void Show() override;
  void HideAtOnce() override;
  void SetShowSpinnerWhileLoading(bool on) override;
  void SetBackgroundColor(Color color) override;
  void SetFrame(int, int, int, int) override { calls.push_back({"frame", {}}); }
  void AddJavaScript(const std::string& script, ScriptDone done) override;
  void EvaluateJavaScript(const std::string& script, ScriptDone done) override;
  void Poll(WebViewEvents& events) override;

 private:
  void Answer(const std::string& kind, const std::string& script, ScriptDone done);

  ScriptedWebViewHost* host_;
  std::string url_;
  std::deque<std::function<void(WebViewEvents&)>> pending_;
  int nextScript_ = 1;
};

// Makes ScriptedWebViews and keeps a pointer to each, null once that view is gone.
class ScriptedWebViewHost final : public WebViewHost {
 public:
  std::vector<ScriptedWebView*> made;
  // The answers to should-close requests, in order.
  std::vector<bool> closeAnswers;

  std::unique_ptr<WebViewBackend> CreateBackend() override;
  ScriptedWebView* last() const { return made.empty() ? nullptr : made.back(); }
};

}  // namespace engine::webview
