#pragma once

#include <sys/types.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/webview/WebViewHost.h"

namespace engine::webview {

// A browser view in a helper program of its own (warlanes-webview, WebKitGTK), started when
// the view is made and spoken to over a socket (HelperProtocol.h), so the game never links
// the browser and a browser crash cannot take the game down. When the helper cannot start
// or goes away, the view reports one page error, keeps its last address and answers every
// later script with an error.
class HelperWebView final : public WebViewBackend {
 public:
  // `environment` entries ("NAME=value") are added to the program's own for the helper.
  explicit HelperWebView(const std::filesystem::path& helper, const std::vector<std::string>& environment = {});
  ~HelperWebView() override;
  HelperWebView(const HelperWebView&) = delete;
  HelperWebView& operator=(const HelperWebView&) = delete;

  bool running() const { return socket_ >= 0; }
  // The helper's process id; -1 once it has gone.
  pid_t pid() const { return pid_; }

  void Load(const std::string& url) override;
  std::string CurrentUrl() const override { return url_; }
  void GoBack() override { Send({{"op", "back"}}); }
  void Stop() override { Send({{"op", "stop"}}); }
  void CleanCache() override { Send({{"op", "cleanCache"}}); }
  void Show() override { Send({{"op", "show"}}); }
  void HideAtOnce() override { Send({{"op", "hide"}}); }
  void SetShowSpinnerWhileLoading(bool on) override { Send({{"op", "spinner"}, {"on", on}}); }
  void SetBackgroundColor(Color color) override;
  void SetFrame(int x, int y, int width, int height) override;
  void AddJavaScript(const std::string& script, ScriptDone done) override;
  void EvaluateJavaScript(const std::string& script, ScriptDone done) override;
  void Poll(WebViewEvents& events) override;

 private:
  void Start(const std::filesystem::path& helper, const std::vector<std::string>& environment);
  void RunScript(const char* op, const std::string& script, ScriptDone done);
  void Send(const json::Value& message);
  // Reads what the socket holds; false once the helper has gone.
  bool Receive();
  void Handle(const json::Value& message, WebViewEvents& events);
  // The helper has gone: close the socket, reap the process, fail the scripts still out.
  void Lost(const std::string& why);
  void Reap(bool wait);

  int socket_ = -1;
  pid_t pid_ = -1;
  std::string url_;
  std::string inbox_;
  std::string lostReason_;
  bool lostReported_ = false;
  int nextScript_ = 1;
  std::map<int, ScriptDone> scripts_;
};

// Makes HelperWebViews running the helper program at `helper`, with `environment` added to
// the program's own (a test's private display, say).
class HelperWebViewHost final : public WebViewHost {
 public:
  explicit HelperWebViewHost(std::filesystem::path helper, std::vector<std::string> environment = {})
      : helper_(std::move(helper)), environment_(std::move(environment)) {}
  std::unique_ptr<WebViewBackend> CreateBackend() override {
    return std::make_unique<HelperWebView>(helper_, environment_);
  }
  // The helper beside the running program.
  static std::filesystem::path BesideProgram();

 private:
  std::filesystem::path helper_;
  std::vector<std::string> environment_;
};

}  // namespace engine::webview
