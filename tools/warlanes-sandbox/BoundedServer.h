#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace sandbox {

// What one client may take of the server.
struct ConnectionLimits {
  // From the first byte of a request to its last: a client that trickles its header lines or
  // its body is cut off after this, however steadily it sends.
  std::chrono::milliseconds requestDeadline{10000};
  // How long a kept-alive connection may wait for its next request.
  std::chrono::milliseconds idleLimit{5000};
  // The bytes of a request's head (request line and header lines) and, on the wire, of its body
  // (a chunked body's framing included): past them the request is answered 431 or 413 and
  // nothing more of it is read.
  size_t maxHeadBytes = 64 * 1024;
  size_t maxBodyBytes = 1 << 20;
  // Connections served at once; one more is closed unanswered.
  size_t maxConnections = 256;
};

// An HTTP server that hostile clients cannot lock or fill: every connection is served on a
// thread of its own, so a slow client holds only itself while the others are answered; every
// request must arrive whole within its deadline and its bytes; and a stop ends idle
// connections within a tenth of a second. It installs its own error handler (for the 413 and
// 431 answers); the routes and the other handlers are the caller's, as on httplib::Server.
class BoundedServer : public httplib::Server {
 public:
  explicit BoundedServer(ConnectionLimits limits = {});
  ~BoundedServer() override;

  // Binds `host`:`port` (0 picks a free port) with a backlog deep enough for a burst of
  // connections; the port, or -1.
  int Bind(const std::string& host, int port);

  // Connections being served now.
  size_t connections() const { return connections_; }
  socket_t listeningSocket() const { return svr_sock_; }

 private:
  class RequestStream;

  bool process_and_close_socket(socket_t sock) override;
  bool Serve(socket_t sock);

  ConnectionLimits limits_;
  std::atomic<size_t> connections_{0};
};

}  // namespace sandbox
