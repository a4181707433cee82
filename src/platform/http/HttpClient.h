#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/SceneSystem.h"

namespace engine {
class Scene;
}

// The HTTP client: libcurl's multi interface, polled once per frame by the scene, so that
// every completion is delivered on the main thread from the frame loop.
//
// Rules that hold for every request: TLS certificates and host names are always verified;
// plain http:// is refused unless the host is a loopback address (localhost, 127.0.0.0/8,
// ::1); redirects are not followed; only http and https are spoken; every request has a
// connection of its own, so the transport never sends a request twice.
namespace engine::http {

// The life of a request. The numbers are part of the interface (callers turn them into
// result codes).
enum class RequestState : int {
  Initial = 0,             // made, never sent
  Queued = 1,              // handed over, waiting for a connection
  Processing = 2,          // on the wire
  Finished = 3,            // an answer arrived (of any HTTP status)
  Error = 4,               // failed; failure() says why
  Aborted = 5,             // stopped by Abort()
  ConnectionTimedOut = 6,  // no connection within the connect time-out
  TimedOut = 7,            // no complete answer within the whole-request time-out
};
const char* ToString(RequestState state);

enum class Method { Get, Post };

// What went wrong with a request in state Error.
struct Failure {
  std::string message;
  std::string stackTrace;  // where it failed: the transport call and its code
};

struct Response {
  int statusCode = 0;
  std::string message;  // the reason phrase ("Not Found"); a standard one over HTTP/2
  std::string body;     // bytes as received
  std::vector<std::pair<std::string, std::string>> headers;
  // 200 to 299, or 304.
  bool IsSuccess() const { return (statusCode >= 200 && statusCode <= 299) || statusCode == 304; }
};

class HttpClient;

class Request {
 public:
  using OnFinished = std::function<void(Request&)>;

  static constexpr double kDefaultTimeoutSeconds = 60;
  static constexpr double kDefaultConnectTimeoutSeconds = 20;
  // Forms switch to multipart when a field value is longer than this, as with a binary part.
  static constexpr size_t kMultipartValueLength = 256;
  // Answers longer than this fail, so a hostile server cannot fill memory.
  static constexpr size_t kMaxResponseBytes = 32u << 20;

  Request(Method method, std::string url, OnFinished onFinished = {});
  ~Request();
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  Method method() const { return method_; }
  const std::string& url() const { return url_; }
  void SetOnFinished(OnFinished onFinished) { onFinished_ = std::move(onFinished); }

  // Replaces a header of the same name (case-insensitive).
  void SetHeader(std::string name, std::string value);
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

  // Form fields, sent in the order added.
  void AddField(std::string name, std::string value);
  void AddBinaryData(std::string name, std::vector<uint8_t> data, std::string fileName = {},
                     std::string mimeType = "application/octet-stream");
  // A raw body; takes precedence over form fields.
  void SetRawData(std::vector<uint8_t> body);
  void SetRawData(std::string_view body) { SetRawData(std::vector<uint8_t>(body.begin(), body.end())); }

  struct Field {
    std::string name;
    std::string value;  // bytes of a binary part
    bool binary = false;
    std::string fileName;
    std::string mimeType;
  };
  const std::vector<Field>& fields() const { return fields_; }
  const std::optional<std::vector<uint8_t>>& rawData() const { return rawData_; }
  // True when the form goes as multipart/form-data rather than URL-encoded fields.
  bool UsesMultipart() const;

  double timeoutSeconds = kDefaultTimeoutSeconds;
  double connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;

  RequestState state() const { return state_; }
  // Present once the request is Finished.
  const Response* response() const { return response_ ? &*response_ : nullptr; }
  // Present when the request failed with an error (not for time-outs or aborts).
  const std::optional<Failure>& failure() const { return failure_; }

  // Stops the request; its completion (state Aborted) follows on the next poll.
  void Abort();

 private:
  friend class HttpClient;
  struct Transfer;

  Method method_;
  std::string url_;
  OnFinished onFinished_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::vector<Field> fields_;
  std::optional<std::vector<uint8_t>> rawData_;

  RequestState state_ = RequestState::Initial;
  std::optional<Response> response_;
  std::optional<Failure> failure_;
  HttpClient* client_ = nullptr;
  std::unique_ptr<Transfer> transfer_;
};

class HttpClient final : public SceneSystem {
 public:
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The scene's client, added on first use.
  static HttpClient& Of(Scene& scene);

  // Starts the request. Its completion callback runs from a later Poll, never from inside
  // Send, also when the request cannot even start (a refused address, a bad header).
  void Send(std::shared_ptr<Request> request);
  // Moves every transfer on and delivers the completions that are due. The frame loop calls
  // it once per frame.
  void Poll();
  // Blocks up to `milliseconds` until a transfer has something to do (for tools and tests
  // that would otherwise spin). True when one has.
  bool Wait(int milliseconds);
  // Blocks until every transfer out has finished (its completion then comes with the next
  // Poll), or until the longest of their time-outs, and a second more, has passed. A headless
  // run waits so before each frame: its frames take no real time, and would otherwise run far
  // ahead of any answer.
  void WaitForTransfers();
  size_t InFlight() const { return active_.size() + completed_.size(); }
  // Closes the connections kept open for reuse (when the app goes to the background, or
  // before a local server goes away). Does nothing while a transfer is out.
  void CloseIdleConnections();

  void LateFrame() override { Poll(); }

  // Whether `url` may be fetched: https://, or http:// to a loopback host. The reason
  // otherwise.
  static std::optional<std::string> RefusalReason(std::string_view url);

 private:
  friend class Request;
  // Moves every transfer on; the ones that ended wait in completed_ for delivery.
  void Advance();
  void Finish(Request& request, RequestState state, std::optional<Failure> failure);
  void Detach(Request& request);

  void* multi_ = nullptr;
  std::vector<std::shared_ptr<Request>> active_;
  std::vector<std::shared_ptr<Request>> completed_;
};

}  // namespace engine::http
