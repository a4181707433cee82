// The engine's HTTP client against a scripted loopback server on a thread of the test.
#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/HTTPHelper.h"
#include "platform/http/HttpClient.h"
#include "support/SandboxProcess.h"

using engine::http::HttpClient;
using engine::http::Method;
using engine::http::Request;
using engine::http::RequestState;

namespace {

// Answers /echo with what it received, /status/N with that status, /slow after a second,
// /drop by closing the connection mid-answer, /moved with a redirect to /echo, /huge with one
// byte more than a client takes.
class ScriptedServer {
 public:
  // Registers the routes, binds, then listens on a thread of its own. The constructor returns once
  // the server runs or ten seconds have passed, so a test can send at once.
  ScriptedServer() {
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) { Echo(req, res); });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) { Echo(req, res); });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The first capture group holds the digits, so /status/404 sets 404.
      res.status = std::stoi(req.matches[1]);
      res.set_content("status body", "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Well past the 0.3 s time-out that one test sets, so the call there ends before this answer
      // exists.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    server_.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
      // Promises 100 bytes, then the provider gives up before writing one, so the connection
      // closes with the body short.
      res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
    });
    server_.Get("/moved",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo?moved=1", 302); });
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      // The length is declared up front and is a single byte over the limit, so a client that
      // accepts exactly the limit still has to refuse this one.
      constexpr size_t kLength = Request::kMaxResponseBytes + 1;
      res.set_content_provider(
          kLength, "application/octet-stream", [](size_t offset, size_t length, httplib::DataSink& sink) {
            // The provider is called again with a growing offset until the whole length is
            // written. Each call sends at most 64 KiB, and the last one is cut to the bytes that
            // remain.
            static const std::string chunk(64 * 1024, 'x');
            return sink.write(chunk.data(), std::min(chunk.size(), std::min(length, kLength - offset)));
          });
    });
    // Bound before the thread starts, so the port is known to Url() and is not written while
    // another thread runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping a server that has not started listening yet would not stop it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // ADD_FAILURE is used because it does not return from the function, which the fatal assertions
    // do and a constructor does not allow.
    if (!server_.is_running()) ADD_FAILURE() << "the scripted server did not start listening within 10 s";
  }
  // Stopping makes the listening call return, and the join has to come before the server member is
  // destroyed under its thread.
  ~ScriptedServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  // Writes the method, Content-Type, X-Probe and target on a line each, then the body or the
  // parsed parts. A missing header leaves an empty line, so tests can compare the whole text.
  static void Echo(const httplib::Request& req, httplib::Response& res) {
    std::string out = req.method + "\n" + req.get_header_value("Content-Type") + "\n" +
                      req.get_header_value("X-Probe") + "\n" + req.target + "\n";
    // For a multipart form the parsed parts are listed by name, content and file name, since the
    // raw body holds a boundary that differs from call to call.
    if (req.is_multipart_form_data()) {
      for (const auto& [name, part] : req.files) {
        out += "part " + name + "=" + part.content + " file=" + part.filename + "\n";
      }
    } else {
      out += req.body;
    }
    res.set_content(out, "text/plain");
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A raw loopback server that answers the first call it reads on a kept-alive connection and
// hangs up on every later one after reading it whole, as a server that dies mid-call does. It
// counts the calls it has read.
class HangUpServer {
 public:
  // The address leaves the port at 0, so the system picks a free one and getsockname reads it
  // back. Listening begins before the thread does, so a client that connects early waits in the
  // backlog.
  HangUpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread sees the flag after its current poll of at most 20 ms. It is joined before the
  // listener is closed, so it does not poll a descriptor that is gone.
  ~HangUpServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int calls() const { return calls_; }

 private:
  // Waits until `fd` can be read, or the server stops.
  bool Readable(int fd) {
    // Short polls let the loop look at the stop flag between them. A closed peer also counts as
    // readable; the read that follows then returns 0.
    pollfd p{fd, POLLIN, 0};
    while (!stop_) {
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }
  // Reads one call (head and Content-Length body); false when the peer closed first.
  bool ReadCall(int fd) {
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    // Reads until the head, its four-byte blank line and the body are all in. With a head ending
    // at offset 120 and the 7-byte body {"n":1}, that is 131 bytes; without a Content-Length the
    // body counts as 0.
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + wanted) {
      if (!Readable(fd)) return false;
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
      if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
        size_t at = data.find("Content-Length: ");
        // The 16 skips the text "Content-Length: ", and stoul stops at the line end. A match
        // beyond the head is ignored, because it would be body text.
        if (at != std::string::npos && at < headEnd) wanted = std::stoul(data.substr(at + 16));
      }
    }
    return true;
  }
  // Serves one connection at a time until the stop flag is set. The inner loop keeps reading calls
  // from the same connection, which is what lets a client reuse it.
  void Serve() {
    while (Readable(listener_)) {
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      while (ReadCall(fd)) {
        // Counted before the branch, so a call that gets no answer is counted too. The count runs
        // across connections: a copy sent again over a new one would raise it as well.
        if (++calls_ > 1) break;
        // The length and keep-alive tell the client where the answer ends and that it may use the
        // connection for its next call.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
        if (write(fd, answer.data(), answer.size()) < 0) break;
      }
      close(fd);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // Atomic because the test's thread reads it while the serving thread counts.
  std::atomic<int> calls_{0};
  std::thread thread_;
};

// The server is declared before the client, so the client is destroyed first, while the server it
// talks to still runs.
class Client : public ::testing::Test {
 protected:
  ScriptedServer server;
  HttpClient client;
  int completions = 0;

  // The callback counts completions for the whole fixture, so tests with several calls check a
  // running total.
  std::shared_ptr<Request> Make(Method method, const std::string& url) {
    return std::make_shared<Request>(method, url, [this](Request&) { ++completions; });
  }
  // Drives the client until this request is done and nothing else is in flight, so it waits for
  // other calls sent earlier too. On a time-out the assertion leaves only this helper; the test
  // goes on to its own checks.
  void RunUntilDone(const std::shared_ptr<Request>& r, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (r->state() == RequestState::Processing || r->state() == RequestState::Queued || client.InFlight() > 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no completion";
      client.Wait(5);
      client.Poll();
    }
  }
};

}  // namespace

TEST_F(Client, CompletionsArriveFromPollNeverFromSend) {
  auto r = Make(Method::Get, server.Url("/echo?x=1"));
  client.Send(r);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(r->state(), RequestState::Processing);
  RunUntilDone(r);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(r->state(), RequestState::Finished);
  ASSERT_TRUE(r->response());
  EXPECT_EQ(r->response()->statusCode, 200);
  EXPECT_EQ(r->response()->message, "OK");
  // The two empty lines stand for the missing Content-Type and X-Probe headers.
  EXPECT_EQ(r->response()->body, "GET\n\n\n/echo?x=1\n");
  EXPECT_FALSE(r->failure());
}

TEST_F(Client, FormsAreUrlEncodedUnlessABinaryPartOrALongValueIsPresent) {
  auto form = Make(Method::Post, server.Url("/echo"));
  form->AddField("a", "1");
  // The value holds characters that would break a form body if sent as they are. A space becomes
  // %20 and not a plus sign, a real plus becomes %2B, and é is escaped as its two UTF-8 bytes.
  form->AddField("b", "x y&z=+é");
  client.Send(form);
  RunUntilDone(form);
  EXPECT_EQ(form->response()->body, "POST\napplication/x-www-form-urlencoded\n\n/echo\na=1&b=x%20y%26z%3D%2B%C3%A9");

  auto withFile = Make(Method::Post, server.Url("/echo"));
  withFile->AddField("a", "1");
  // One binary part turns the whole form into multipart, so the plain field beside it becomes a
  // part too, with an empty file name.
  withFile->AddBinaryData("file", {'P', 'N', 'G'}, "file");
  client.Send(withFile);
  RunUntilDone(withFile);
  const std::string& body = withFile->response()->body;
  EXPECT_NE(body.find("multipart/form-data"), std::string::npos) << body;
  EXPECT_NE(body.find("part a=1 file=\n"), std::string::npos) << body;
  EXPECT_NE(body.find("part file=PNG file=file\n"), std::string::npos) << body;

  auto longValue = Make(Method::Post, server.Url("/echo"));
  // No binary part here: the length of the value alone makes the form multipart.
  longValue->AddField("note", std::string(300, 'n'));
  client.Send(longValue);
  RunUntilDone(longValue);
  EXPECT_NE(longValue->response()->body.find("multipart/form-data"), std::string::npos);
}

TEST_F(Client, RawBodiesGoWithTheirHeadersAndHeaderInjectionIsRefused) {
  auto raw = Make(Method::Post, server.Url("/echo"));
  raw->SetHeader("Content-Type", "application/json");
  raw->SetHeader("X-Probe", "first");
  // Header names match without regard to case, so this replaces the value set just above instead
  // of adding a second header.
  raw->SetHeader("x-probe", "second");
  raw->SetRawData(std::string_view(R"({"a":"1"})"));
  client.Send(raw);
  RunUntilDone(raw);
  EXPECT_EQ(raw->response()->body, "POST\napplication/json\nsecond\n/echo\n{\"a\":\"1\"}");

  auto injected = Make(Method::Get, server.Url("/echo"));
  // The line break would let the value start a header of its own. The call ends as an error, and
  // its completion comes from a poll like that of any other call.
  injected->SetHeader("X-Probe", "a\r\nX-Evil: 1");
  client.Send(injected);
  EXPECT_EQ(completions, 1) << "still delivered on a later poll";
  RunUntilDone(injected);
  EXPECT_EQ(injected->state(), RequestState::Error);
  EXPECT_EQ(completions, 2);
}

TEST_F(Client, StatusesAndReasonsAreReported) {
  auto missing = Make(Method::Get, server.Url("/status/404"));
  auto notModified = Make(Method::Get, server.Url("/status/304"));
  client.Send(missing);
  client.Send(notModified);
  RunUntilDone(missing);
  RunUntilDone(notModified);
  EXPECT_EQ(missing->state(), RequestState::Finished);
  EXPECT_EQ(missing->response()->statusCode, 404);
  // An error status is still a finished call with a response; only IsSuccess() tells it apart from
  // a good one, and 304 counts as good.
  EXPECT_EQ(missing->response()->message, "Not Found");
  EXPECT_FALSE(missing->response()->IsSuccess());
  EXPECT_TRUE(notModified->response()->IsSuccess());
}

TEST_F(Client, RedirectsAreNotFollowedAndOverlongAnswersAreRefused) {
  auto moved = Make(Method::Get, server.Url("/moved"));
  auto huge = Make(Method::Get, server.Url("/huge"));
  client.Send(moved);
  client.Send(huge);
  RunUntilDone(moved);
  // Given a minute because the body is sent right up to the size limit before the client can
  // refuse it.
  RunUntilDone(huge, 60);
  EXPECT_EQ(moved->state(), RequestState::Finished);
  EXPECT_EQ(moved->response()->statusCode, 302);
  EXPECT_FALSE(moved->response()->IsSuccess()) << "a redirect is not the answer";
  EXPECT_EQ(huge->state(), RequestState::Error);
  ASSERT_TRUE(huge->failure());
  EXPECT_EQ(huge->failure()->message,
            "the answer is larger than " + std::to_string(Request::kMaxResponseBytes) + " bytes");
  // A refused answer leaves no response, so a caller cannot take a cut-off body for a whole one.
  EXPECT_FALSE(huge->response());
}

TEST_F(Client, AWholeRequestTimeOutEndsTheCallWithoutAFailureObject) {
  auto slow = Make(Method::Get, server.Url("/slow"));
  // The server answers this path after 1.5 s, five times the limit.
  slow->timeoutSeconds = 0.3;
  client.Send(slow);
  RunUntilDone(slow);
  EXPECT_EQ(slow->state(), RequestState::TimedOut);
  EXPECT_FALSE(slow->failure());
  EXPECT_FALSE(slow->response());
  // A time-out carries no failure object, so the error text falls back to "No Exception".
  EXPECT_EQ(HTTPHelper::ToRequestErrorString(*slow), "result=TimedOut, error=No Exception");
}

TEST_F(Client, RefusedDroppedAndAbortedCallsEndWithTheirStates) {
  // No server listens on this port, so the connection itself is refused.
  auto refused = Make(Method::Get, "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/x");
  auto dropped = Make(Method::Get, server.Url("/drop"));
  auto aborted = Make(Method::Get, server.Url("/slow"));
  client.Send(refused);
  client.Send(dropped);
  client.Send(aborted);
  aborted->Abort();
  // Waiting for one request is enough, since the helper also waits until no call is in flight. The
  // aborted call still gets its completion, which makes three.
  RunUntilDone(refused);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(refused->state(), RequestState::Error);
  ASSERT_TRUE(refused->failure());
  EXPECT_EQ(HTTPHelper::ToRequestErrorString(*refused),
            "result=Error, error=" + refused->failure()->message + "\n" + refused->failure()->stackTrace);
  // Curl's code 7 means that it could not connect.
  EXPECT_NE(refused->failure()->stackTrace.find("curl error 7"), std::string::npos);
  EXPECT_EQ(dropped->state(), RequestState::Error);
  EXPECT_EQ(aborted->state(), RequestState::Aborted);
  EXPECT_FALSE(aborted->failure());
}

TEST_F(Client, PlainHttpIsOnlyForLoopbackHosts) {
  // Https may go to other hosts. Plain http is accepted for the whole 127 block, for localhost and
  // for the IPv6 loopback; an empty reason means allowed.
  for (const char* allowed : {"https://pay.example.com/api", "http://127.0.0.1:8787/api", "http://127.8.9.10/",
                              "http://localhost:1/", "http://[::1]:5/"}) {
    EXPECT_FALSE(HttpClient::RefusalReason(allowed)) << allowed;
  }
  for (const char* refused : {"http://pay.example.com/api", "http://127.0.0.1.evil.test/", "http://10.0.0.1/",
                              "ftp://127.0.0.1/", "file:///etc/passwd", "not a url"}) {
    EXPECT_TRUE(HttpClient::RefusalReason(refused)) << refused;
  }
  auto outside = Make(Method::Get, "http://pay.example.com/api/x");
  client.Send(outside);
  RunUntilDone(outside);
  EXPECT_EQ(outside->state(), RequestState::Error);
  EXPECT_EQ(outside->failure()->message, "plain http is allowed only for a loopback host, not for pay.example.com");
}

TEST_F(Client, ACompletionMaySendTheNextCall) {
  std::shared_ptr<Request> second;
  // This request has its own callback, which does not count, so the final total of one comes from
  // the second call alone. The callback sends while Poll is still handing out completions.
  auto first = std::make_shared<Request>(Method::Get, server.Url("/echo?n=1"), [&](Request&) {
    second = Make(Method::Get, server.Url("/echo?n=2"));
    client.Send(second);
  });
  client.Send(first);
  RunUntilDone(first);
  ASSERT_TRUE(second);
  RunUntilDone(second);
  EXPECT_EQ(second->state(), RequestState::Finished);
  EXPECT_EQ(completions, 1);
}

TEST_F(Client, ACallWhoseConnectionDiesAfterTheServerReadItIsNotSentAgain) {
  // Every call the server sees must be one its caller counts: a retry is the caller's choice,
  // made with a fresh encoding, never a copy the transport sends on its own.
  for (Method method : {Method::Post, Method::Get}) {
    // A new server for each method starts its count at zero, and its own port keeps the client
    // from reusing a connection of the round before.
    HangUpServer hangUp;
    auto first = Make(method, hangUp.Url("/first"));
    if (method == Method::Post) first->SetRawData(std::string_view("{\"n\":1}"));
    client.Send(first);
    RunUntilDone(first);
    ASSERT_EQ(first->state(), RequestState::Finished);
    // Sent once the first answer is in, so the client can reuse the connection left open. An HTTP
    // library may repeat a call when such a connection dies, and that copy would make the count 3
    // instead of 2.
    auto second = Make(method, hangUp.Url("/second"));
    if (method == Method::Post) second->SetRawData(std::string_view("{\"n\":2}"));
    client.Send(second);
    RunUntilDone(second);
    EXPECT_EQ(second->state(), RequestState::Error);
    EXPECT_EQ(hangUp.calls(), 2) << (method == Method::Post ? "POST" : "GET");
  }
}
