// The sandbox under clients that trickle, flood or never finish: every other client is still
// answered, and no request is read past its deadline or its bytes. Loopback only; every loop
// is bounded.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "warlanes-sandbox/Sandbox.h"

namespace {

using namespace std::chrono_literals;

// A raw client socket, for requests no well-behaved client would send.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // A server that stopped reading makes a send give up instead of blocking the test.
    timeval second{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  // False once the server no longer takes the bytes.
  bool Send(const std::string& text) {
    return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Whether the server has said something (an answer, or the end of the connection).
  bool Answered() const {
    pollfd watched{fd_, POLLIN, 0};
    return ::poll(&watched, 1, 0) > 0;
  }
  // The answer's status line, or "" when none comes within `wait` (or the connection closed
  // without one).
  std::string StatusLine(std::chrono::milliseconds wait) {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (text.find("\r\n") == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd watched{fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) return "";
      char buffer[512];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return "";
      text.append(buffer, static_cast<size_t>(got));
    }
    return text.substr(0, text.find("\r\n"));
  }

 private:
  int fd_;
  bool connected_ = false;
};

class HostileClients : public testing::Test {
 protected:
  static sandbox::ConnectionLimits Limits() {
    sandbox::ConnectionLimits limits;
    limits.requestDeadline = 800ms;
    limits.idleLimit = 2s;
    return limits;
  }
  void SetUp() override {
    port_ = box_.Bind(0);
    ASSERT_GT(port_, 0);
    runner_ = std::thread([this] { box_.Run(); });
  }
  void TearDown() override {
    box_.Stop();
    runner_.join();
  }
  int port() const { return port_; }
  // One health check by a well-behaved client that waits a second at most.
  bool HealthAnswered() {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(1, 0);
    auto res = client.Get("/_sandbox/health");
    return res && res->status == 200;
  }

 private:
  sandbox::Sandbox box_{sandbox::Keys{}, {}, Limits()};
  int port_ = 0;
  std::thread runner_;
};

}  // namespace

TEST_F(HostileClients, ClientsThatTrickleTheirHeadersLockNobodyOutAndAreCutAtTheDeadline) {
  for (const int trickling : {16, 64}) {
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < trickling; ++i) {
      slow.push_back(std::make_unique<RawClient>(port()));
      ASSERT_TRUE(slow.back()->connected());
      slow.back()->Send("GET /_sandbox/health HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    // One header line from each every 100 ms, past the deadline; a health check in between.
    int answered = 0;
    for (int step = 0; step < 14; ++step) {
      for (auto& client : slow) {
        if (!client->Answered()) client->Send("X-Slow: " + std::to_string(step) + "\r\n");
      }
      if (step % 2 == 0) answered += HealthAnswered() ? 1 : 0;
      std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(answered, 7) << trickling << " trickling clients";
    for (auto& client : slow) EXPECT_EQ(client->StatusLine(1s), "HTTP/1.1 408 Request Timeout") << trickling;
  }
}

TEST_F(HostileClients, ABodyThatNeverEndsIsCutAtItsDeadline) {
  RawClient client(port());
  ASSERT_TRUE(client.connected());
  client.Send(
      "POST /_sandbox/faults HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{");
  for (int i = 0; i < 12 && !client.Answered() && client.Send(" "); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_EQ(client.StatusLine(1s), "HTTP/1.1 408 Request Timeout");
}

TEST_F(HostileClients, BodiesAndHeadsAreBoundedWhileTheyAreRead) {
  // A chunked body of up to 256 MiB, sent until the server stops taking it: it answers 413
  // once the body passes its bound, having held no more of it than that.
  for (const char* head : {"POST /api/charge/mall HTTP/1.1\r\n", "POST /api/v1/payments/paypal HTTP/1.1\r\n",
                           "PUT /nowhere HTTP/1.1\r\n"}) {
    RawClient client(port());
    ASSERT_TRUE(client.connected());
    client.Send(std::string(head) +
                "Host: 127.0.0.1\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    size_t sent = 0;
    for (int i = 0; i < 4096 && !client.Answered() && client.Send(chunk); ++i) sent += chunk.size();
    EXPECT_EQ(client.StatusLine(2s), "HTTP/1.1 413 Payload Too Large") << head;
    EXPECT_LT(sent, size_t{64} << 20) << head << ": the server stopped reading";
  }

  // A small chunked body is read as any other.
  RawClient small(port());
  small.Send(
      "POST /_sandbox/faults HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "Transfer-Encoding: chunked\r\n\r\n5\r\n{\"api\r\n11\r\n\":\"x\",\"times\":1}\r\n0\r\n\r\n");
  EXPECT_EQ(small.StatusLine(2s), "HTTP/1.1 200 OK");

  // Header lines without end: 431 at the head's bound, not memory.
  RawClient endless(port());
  endless.Send("GET /_sandbox/health HTTP/1.1\r\n");
  for (int i = 0; i < 20000 && !endless.Answered() && endless.Send("X-Filler: " + std::string(100, 'f') + "\r\n");
       ++i) {
  }
  EXPECT_EQ(endless.StatusLine(2s), "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_TRUE(HealthAnswered());
}
