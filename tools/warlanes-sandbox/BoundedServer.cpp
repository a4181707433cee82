#include "BoundedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

namespace sandbox {
namespace {

using Clock = std::chrono::steady_clock;

// A stop is noticed within this, also by a connection that waits for its client.
constexpr auto kStopSlice = std::chrono::milliseconds(100);

// Each connection on a thread of its own: a pool of a few threads is held by as many slow
// clients. Finished threads are joined as new ones start, and all of them at shutdown.
class ThreadPerConnection final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    Reap();
    auto done = std::make_shared<std::atomic<bool>>(false);
    threads_.push_back({std::thread([task = std::move(task), done] {
                          task();
                          *done = true;
                        }),
                        done});
  }
  void shutdown() override {
    std::lock_guard lock(mutex_);
    for (Worker& worker : threads_) worker.thread.join();
    threads_.clear();
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void Reap() {
    auto finished = std::partition(threads_.begin(), threads_.end(), [](const Worker& w) { return !*w.done; });
    for (auto it = finished; it != threads_.end(); ++it) it->thread.join();
    threads_.erase(finished, threads_.end());
  }

  std::mutex mutex_;
  std::vector<Worker> threads_;
};

// Waits until `sock` is ready for `events` or `until` passes, in short slices, so that a stop of
// the server (its listening socket closed) is seen at once.
bool AwaitSocket(socket_t sock, short events, Clock::time_point until, const std::atomic<socket_t>& listening) {
  while (listening != INVALID_SOCKET) {
    // Rounded up: a wait cut short of its end by rounding would end before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{sock, events, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(std::min(left, kStopSlice).count()));
    if (ready > 0) return (watched.revents & (events | POLLHUP | POLLERR)) != 0;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// Closes a connection whose client may still be sending (the rest of a request cut short):
// what it sends for a moment more is read and dropped, so that the close does not reset the
// connection before the client has read the answer that says why.
void CloseGently(socket_t sock) {
  constexpr auto kLinger = std::chrono::milliseconds(200);
  constexpr size_t kLingerBytes = 1 << 16;
  ::shutdown(sock, SHUT_WR);
  const auto until = Clock::now() + kLinger;
  char sink[4096];
  for (size_t dropped = 0; dropped < kLingerBytes;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    pollfd watched{sock, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t got = ::recv(sock, sink, sizeof sink, 0);
    if (got <= 0) break;
    dropped += static_cast<size_t>(got);
  }
  ::close(sock);
}

}  // namespace

// The bytes of one connection, request by request: reads stop at the request's deadline and
// at the bytes its head and body may have, and every wait gives way to a stop.
class BoundedServer::RequestStream final : public httplib::Stream {
 public:
  enum class Cut { None, Head, Body, Time };

  RequestStream(socket_t sock, const ConnectionLimits& limits, std::chrono::seconds writeTimeout,
                const std::atomic<socket_t>& listening)
      : sock_(sock), limits_(limits), writeTimeout_(writeTimeout), listening_(listening) {}

  // The next request starts: its deadline and its bytes are counted from here.
  void BeginRequest() {
    deadline_ = Clock::now() + limits_.requestDeadline;
    headBytes_ = bodyBytes_ = 0;
    inBody_ = false;
    lineHasText_ = true;
    cut_ = Cut::None;
  }
  bool HasBuffered() const { return begin_ < end_; }
  Cut cut() const { return cut_; }

  // The stream of the request this thread is answering, for the error handler.
  static thread_local const RequestStream* serving;

  bool is_readable() const override { return HasBuffered() || AwaitBytes(); }
  bool is_writable() const override { return Wait(POLLOUT, Clock::now() + writeTimeout_); }

  ssize_t read(char* out, size_t size) override {
    if (cut_ != Cut::None) return -1;
    if (!HasBuffered()) {
      if (!AwaitBytes()) return -1;
      const ssize_t got = ::recv(sock_, buffer_, sizeof buffer_, 0);
      if (got <= 0) return got;
      begin_ = 0;
      end_ = static_cast<size_t>(got);
    }
    const size_t given = inBody_ ? GiveBody(out, size) : GiveHead(out, size);
    if (given == 0) return -1;
    return static_cast<ssize_t>(given);
  }

  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(sock_, data, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  // Head bytes one at a time, to switch to the body's bound exactly where the head ends (at
  // its empty line; httplib takes "\n" for a line end as well as "\r\n").
  size_t GiveHead(char* out, size_t size) {
    size_t given = 0;
    while (given < size && HasBuffered() && !inBody_) {
      if (headBytes_ == limits_.maxHeadBytes) {
        cut_ = Cut::Head;
        break;
      }
      const char c = buffer_[begin_++];
      out[given++] = c;
      ++headBytes_;
      if (c == '\n') {
        inBody_ = !lineHasText_;
        lineHasText_ = false;
      } else if (c != '\r') {
        lineHasText_ = true;
      }
    }
    return given;
  }

  size_t GiveBody(char* out, size_t size) {
    const size_t given = std::min({size, end_ - begin_, limits_.maxBodyBytes - bodyBytes_});
    if (given == 0) {
      cut_ = Cut::Body;
      return 0;
    }
    std::copy_n(buffer_ + begin_, given, out);
    begin_ += given;
    bodyBytes_ += given;
    return given;
  }

  bool Wait(short events, Clock::time_point until) const { return AwaitSocket(sock_, events, until, listening_); }
  // Waits for the request's next bytes; past its deadline the request is cut.
  bool AwaitBytes() const {
    if (Wait(POLLIN, deadline_)) return true;
    if (Clock::now() >= deadline_) cut_ = Cut::Time;
    return false;
  }

  socket_t sock_;
  const ConnectionLimits& limits_;
  std::chrono::seconds writeTimeout_;
  const std::atomic<socket_t>& listening_;
  Clock::time_point deadline_{};
  char buffer_[4096];
  size_t begin_ = 0;
  size_t end_ = 0;
  size_t headBytes_ = 0;
  size_t bodyBytes_ = 0;
  bool inBody_ = false;
  bool lineHasText_ = true;
  mutable Cut cut_ = Cut::None;  // is_readable() is const and may see the deadline pass
};

thread_local const BoundedServer::RequestStream* BoundedServer::RequestStream::serving = nullptr;

BoundedServer::BoundedServer(ConnectionLimits limits) : limits_(limits) {
  new_task_queue = [] { return new ThreadPerConnection(); };
  set_payload_max_length(limits_.maxBodyBytes);
  // A request cut at its bounds fails like an unreadable one; its answer says which bound.
  set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    const RequestStream* stream = RequestStream::serving;
    const RequestStream::Cut cut = stream ? stream->cut() : RequestStream::Cut::None;
    if (cut == RequestStream::Cut::None) return httplib::Server::HandlerResponse::Unhandled;
    res.status = cut == RequestStream::Cut::Body ? 413 : cut == RequestStream::Cut::Head ? 431 : 408;
    res.set_content(cut == RequestStream::Cut::Body   ? "the request body is too large"
                    : cut == RequestStream::Cut::Head ? "the request head is too large"
                                                      : "the request did not arrive in time",
                    "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  }));
}

BoundedServer::~BoundedServer() = default;

int BoundedServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
  // httplib listens with a backlog of 5: a burst of connections beyond it has its handshakes
  // dropped and retried seconds later, also those of well-behaved clients. Listening again
  // sets the backlog anew.
  if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
  return bound;
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
  const size_t serving = ++connections_;
  const bool served = serving <= limits_.maxConnections && Serve(sock);
  --connections_;
  CloseGently(sock);
  return served;
}

bool BoundedServer::Serve(socket_t sock) {
  RequestStream stream(sock, limits_, std::chrono::seconds(write_timeout_sec_), svr_sock_);
  for (size_t served = 0; served < keep_alive_max_count_; ++served) {
    if (!stream.HasBuffered() && !AwaitSocket(sock, POLLIN, Clock::now() + limits_.idleLimit, svr_sock_)) return true;
    stream.BeginRequest();
    RequestStream::serving = &stream;
    bool closed = false;
    const bool answered = process_request(stream, served + 1 == keep_alive_max_count_, closed, nullptr);
    RequestStream::serving = nullptr;
    // What is left of a request cut short is not the start of another.
    if (!answered || closed || stream.cut() != RequestStream::Cut::None) return answered;
  }
  return true;
}

}  // namespace sandbox
