/*
 * Runs a browser in a child process and talks to it in lines of JSON over a socket pair. Commands
 * go out through Send at once, while incoming bytes gather in an inbox until Poll cuts them into
 * lines and Handle turns those into event callbacks. Scripts carry an id under which their
 * callback waits for the matching result. Failures of the socket or the spawn end in Lost, which
 * leaves the socket at -1; from then on Send does nothing and new scripts fail at once.
 */
#include "platform/webview/HelperWebView.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/webview/HelperProtocol.h"

extern char** environ;

namespace engine::webview {

namespace {

// The helper's end of the socket, as it sees it.
constexpr int kHelperFd = 3;

// A missing member and one of the wrong type both read as empty, so a malformed message cannot
// throw here.
std::string Text(const json::Value& message, const char* key) {
  auto it = message.find(key);
  return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int Int(const json::Value& message, const char* key, int fallback = 0) {
  auto it = message.find(key);
  return it != message.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

}  // namespace

// If the link cannot be read, the result is the bare file name, which the spawn resolves against
// the current directory because posix_spawn does not search PATH.
std::filesystem::path HelperWebViewHost::BesideProgram() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path() : self.parent_path()) / "warlanes-webview";
}

HelperWebView::HelperWebView(const std::filesystem::path& helper, const std::vector<std::string>& environment) {
  Start(helper, environment);
}

HelperWebView::~HelperWebView() {
  if (socket_ >= 0) {
    Send({{"op", "quit"}});
    close(socket_);
    socket_ = -1;
  }
  // Gives the helper up to two seconds to act on the quit or the closed socket before it is
  // killed, so destroying a view can block that long.
  Reap(true);
}

void HelperWebView::Start(const std::filesystem::path& helper, const std::vector<std::string>& environment) {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    Lost(std::string("no socket for the browser: ") + std::strerror(errno));
    return;
  }
  // Kept clear of the helper's descriptor number, so that the dup below always copies.
  const int theirs = fcntl(pair[1], F_DUPFD_CLOEXEC, kHelperFd + 1);
  close(pair[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pair is close-on-exec, but the copy made by dup2 is not, so descriptor 3 is the one end
  // that the helper inherits.
  posix_spawn_file_actions_adddup2(&actions, theirs, kHelperFd);
  const std::string program = helper.string();
  const std::string fd = std::to_string(kHelperFd);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--fd"),
                             const_cast<char*>(fd.c_str()), nullptr};
  // The program's environment with the given entries in place of those of the same name.
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& given : environment) {
      // Comparing with the "=" included keeps longer names apart: a given "DISPLAY=:5" replaces
      // "DISPLAY=:0" but leaves "DISPLAY_X=1" alone.
      replaced = replaced || given.compare(0, name.size() + 1, std::string(name) + "=") == 0;
    }
    if (!replaced) envp.push_back(*e);
  }
  for (const auto& given : environment) envp.push_back(const_cast<char*>(given.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int failed =
      theirs < 0 ? errno : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The game must not keep the helper's end open, or Receive would never see the end of the stream
  // when the helper exits.
  if (theirs >= 0) close(theirs);
  if (failed != 0) {
    close(pair[0]);
    Lost("cannot start the browser " + program + ": " + std::strerror(failed));
    return;
  }
  pid_ = pid;
  socket_ = pair[0];
  // Lets Receive stop when the socket is empty instead of stalling the frame. The flag belongs to
  // this end alone; the helper's end still blocks.
  fcntl(socket_, F_SETFL, fcntl(socket_, F_GETFL) | O_NONBLOCK);
}

void HelperWebView::Load(const std::string& url) {
  // Stored before the helper answers, so CurrentUrl gives the new address at once; later "url" and
  // "started" events overwrite it.
  url_ = url;
  Send({{"op", "load"}, {"url", url}});
}

void HelperWebView::SetBackgroundColor(Color color) {
  Send({{"op", "background"}, {"rgba", json::Value::array({color.r, color.g, color.b, color.a})}});
}

void HelperWebView::SetFrame(int x, int y, int width, int height) {
  Send({{"op", "frame"}, {"x", x}, {"y", y}, {"width", width}, {"height", height}});
}

void HelperWebView::AddJavaScript(const std::string& script, ScriptDone done) {
  RunScript("addScript", script, std::move(done));
}

void HelperWebView::EvaluateJavaScript(const std::string& script, ScriptDone done) {
  RunScript("evaluate", script, std::move(done));
}

void HelperWebView::RunScript(const char* op, const std::string& script, ScriptDone done) {
  const int id = nextScript_++;
  if (socket_ < 0) {
    // The callback runs before this call returns, so a caller must be ready for an answer straight
    // away.
    if (done) done({std::to_string(id), "-1", lostReason_});
    return;
  }
  // Stored before sending: if Send fails, Lost finds the callback here and answers it with the
  // error.
  scripts_[id] = std::move(done);
  Send({{"op", op}, {"id", id}, {"script", script}});
}

void HelperWebView::Send(const json::Value& message) {
  if (socket_ < 0) return;
  const std::string line = json::Dump(message) + "\n";
  size_t sent = 0;
  while (sent < line.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE could end the
    // game. A partial write goes round the loop again, because half a line would run into the next
    // message.
    const ssize_t n = send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The helper is busy reading; a command is small, so wait for room rather than queue.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      Lost(std::string("the browser stopped listening: ") + std::strerror(errno));
      return;
    }
  }
}

bool HelperWebView::Receive() {
  char buffer[65536];
  for (;;) {
    const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
    if (n > 0) {
      inbox_.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;  // end of stream or a broken socket
  }
}

void HelperWebView::Poll(WebViewEvents& events) {
  // Whatever arrived before the end of the stream is already in the inbox, so its complete lines
  // are still handled below.
  if (socket_ >= 0 && !Receive()) Lost("the browser has stopped");
  size_t start = 0;
  for (size_t end; (end = inbox_.find('\n', start)) != std::string::npos; start = end + 1) {
    try {
      const json::Value message = json::Parse(std::string_view(inbox_).substr(start, end - start));
      if (message.is_object()) Handle(message, events);
    } catch (const json::JsonError& e) {
      Log::Warning(std::string("The browser sent a line that is not JSON: ") + e.what());
    }
  }
  // Drops the finished lines and keeps a partial last one for the next Poll. The limit below is
  // therefore measured on that remainder, and a burst of many short lines cannot trip it.
  inbox_.erase(0, start);
  if (inbox_.size() > protocol::kMaxLineBytes) {
    inbox_.clear();
    Lost("the browser sent an overlong line");
  }
  // Reported from here because Lost can run in the constructor or in a Send, where no handlers are
  // at hand. The flag is set before the callback, and even if no handler is set.
  if (!lostReason_.empty() && !lostReported_) {
    lostReported_ = true;
    if (events.pageError) events.pageError(-1, lostReason_);
  }
}

void HelperWebView::Handle(const json::Value& message, WebViewEvents& events) {
  const std::string ev = Text(message, "ev");
  if (ev == "url") {
    url_ = Text(message, "url");
  } else if (ev == "started") {
    url_ = Text(message, "url");
    if (events.pageStarted) events.pageStarted(url_);
  } else if (ev == "finished") {
    if (events.pageFinished) events.pageFinished(Int(message, "status"), Text(message, "url"));
  } else if (ev == "error") {
    if (events.pageError) events.pageError(Int(message, "code", -1), Text(message, "message"));
  } else if (ev == "progress") {
    auto it = message.find("value");
    if (events.progressChanged && it != message.end() && it->is_number()) events.progressChanged(it->get<float>());
  } else if (ev == "message") {
    if (events.messageReceived) events.messageReceived(Text(message, "text"));
  } else if (ev == "shouldClose") {
    const int id = Int(message, "id");
    // With no handler the page may close. The answer is sent after the callback returns, so the
    // callback must not destroy this object.
    const bool allow = events.shouldClose ? events.shouldClose() : true;
    Send({{"op", "closeAnswer"}, {"id", id}, {"allow", allow}});
  } else if (ev == "downloadStarted") {
    if (events.fileDownloadStarted) events.fileDownloadStarted(Text(message, "url"));
  } else if (ev == "downloadFinished") {
    if (events.fileDownloadFinished) events.fileDownloadFinished(Text(message, "url"), Text(message, "path"));
  } else if (ev == "script") {
    const int id = Int(message, "id", -1);
    auto it = scripts_.find(id);
    // Ids start at 1, so a message without one reads as -1 and ends here, as does a result for a
    // script that Lost has already failed.
    if (it == scripts_.end()) return;
    ScriptDone done = std::move(it->second);
    // Erased before the callback runs: if that callback starts a script and the send fails, Lost
    // must not answer this one a second time.
    scripts_.erase(it);
    if (done) done({std::to_string(id), Text(message, "result"), Text(message, "data")});
  }
}

void HelperWebView::Lost(const std::string& why) {
  // The first reason is kept, since later failures tend to be consequences of it.
  if (lostReason_.empty()) {
    lostReason_ = why;
    Log::Warning("Web view: " + why);
  }
  if (socket_ >= 0) {
    close(socket_);
    socket_ = -1;
  }
  Reap(false);
  // The callbacks are taken out of the member first, so one that starts another script cannot
  // disturb this loop; with the socket closed, that script is answered at once.
  auto waiting = std::move(scripts_);
  scripts_.clear();
  for (auto& [id, done] : waiting) {
    if (done) done({std::to_string(id), "-1", lostReason_});
  }
}

void HelperWebView::Reap(bool wait) {
  if (pid_ <= 0) return;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(wait ? 2 : 0);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    // Zero means the helper still runs. An error other than EINTR means there is no child left to
    // collect, so the id is forgotten as well.
    if (done == pid_ || (done < 0 && errno != EINTR)) {
      pid_ = -1;
      return;
    }
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!wait) return;  // still running after it lost its socket: reaped on the next try
  kill(pid_, SIGKILL);
  // SIGKILL cannot be caught, so this blocking wait collects the process and leaves no zombie.
  // Clearing the id then keeps a reused process id from being signalled.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace engine::webview
