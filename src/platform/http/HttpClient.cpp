/*
 * Runs HTTP requests on one libcurl multi handle without blocking the frame loop. Send checks a
 * request, builds its Transfer and hands it to libcurl; Advance moves the bytes and turns each
 * ended transfer into a final state; Poll then runs the callbacks. A sent request sits in active_
 * until Finish moves it to completed_, and refusals and aborts take that same path, so callbacks
 * start only from Poll. The lists and states carry no lock, so calls on a client and its requests
 * belong on one thread.
 */
#include "platform/http/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/engine/Scene.h"

namespace engine::http {
namespace {

// libcurl's global setup has to come before its other calls, and call_once keeps it to a single
// run however many clients are made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  // The casts matter too: tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
  // would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Judges the text of the host alone and looks up no name. An IPv6 host is expected in brackets, as
// libcurl's URL parser gives it: "[::1]" is stripped to "::1" before parsing.
bool IsLoopbackHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  if (host == "localhost" || host.ends_with(".localhost")) return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr v6{};
    std::string inner = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
  }
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) != 1) return false;
  return (ntohl(v4.s_addr) >> 24) == 127;
}

struct UrlParts {
  std::string scheme;
  std::string host;
};

// Uses libcurl's own parser, so the checks here see the same host the transfer will connect to.
// With no flags set, an address without a scheme is rejected and the result is empty.
std::optional<UrlParts> SplitUrl(std::string_view url) {
  CURLU* handle = curl_url();
  if (!handle) return std::nullopt;
  std::optional<UrlParts> parts;
  std::string text(url);
  if (curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      parts = UrlParts{scheme, host};
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(handle);
  return parts;
}

// Fallback for answers whose status line has no phrase. A status not listed gives an empty string,
// so the message then stays empty.
const char* StandardReason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

std::string Trim(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

}  // namespace

const char* ToString(RequestState state) {
  switch (state) {
    case RequestState::Initial: return "Initial";
    case RequestState::Queued: return "Queued";
    case RequestState::Processing: return "Processing";
    case RequestState::Finished: return "Finished";
    case RequestState::Error: return "Error";
    case RequestState::Aborted: return "Aborted";
    case RequestState::ConnectionTimedOut: return "ConnectionTimedOut";
    case RequestState::TimedOut: return "TimedOut";
  }
  return "Unknown";
}

// Owns what libcurl reaches through plain pointers while a transfer runs: the body bytes, the
// header list and the error buffer. It must therefore stay at one address and outlive the easy
// handle's use of it.
struct Request::Transfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  curl_mime* mime = nullptr;
  std::string postFields;
  std::vector<uint8_t> rawBody;
  Response response;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list and the mime form.
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
    if (mime) curl_mime_free(mime);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // The sum is checked before appending, so a body of exactly kMaxResponseBytes (33554432) is
    // accepted and one byte more is not. Returning less than `n` makes libcurl end the transfer
    // with a write error; tooLarge lets Advance report the real cause.
    if (t->response.body.size() + n > Request::kMaxResponseBytes) {
      t->tooLarge = true;
      return 0;
    }
    t->response.body.append(data, n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
      // A new status line (after "100 Continue" or a redirect answer) starts a new head.
      t->response.headers.clear();
      // The phrase is what follows the second space: in "HTTP/1.1 404 Not Found" the spaces are at
      // 8 and 12, leaving "Not Found". Without a second space it is empty, and Advance fills in a
      // standard one.
      size_t space = line.find(' ');
      size_t reason = space == std::string_view::npos ? std::string_view::npos : line.find(' ', space + 1);
      t->response.message = reason == std::string_view::npos ? std::string() : Trim(line.substr(reason + 1));
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
  }
};

Request::Request(Method method, std::string url, OnFinished onFinished)
    : method_(method), url_(std::move(url)), onFinished_(std::move(onFinished)) {}

Request::~Request() = default;

void Request::SetHeader(std::string name, std::string value) {
  for (auto& [n, v] : headers_) {
    if (EqualsIgnoreCase(n, name)) {
      // The entry keeps its place and the spelling of its name; only the value changes.
      v = std::move(value);
      return;
    }
  }
  headers_.emplace_back(std::move(name), std::move(value));
}

void Request::AddField(std::string name, std::string value) {
  fields_.push_back({std::move(name), std::move(value), false, {}, {}});
}

void Request::AddBinaryData(std::string name, std::vector<uint8_t> data, std::string fileName, std::string mimeType) {
  // Must run before `name` is moved from below.
  if (fileName.empty()) fileName = name;
  fields_.push_back(
      {std::move(name), std::string(data.begin(), data.end()), true, std::move(fileName), std::move(mimeType)});
}

void Request::SetRawData(std::vector<uint8_t> body) { rawData_ = std::move(body); }

bool Request::UsesMultipart() const {
  // One binary field or one value of 257 bytes or more switches the whole form; a value of exactly
  // 256 bytes still goes URL-encoded.
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const Field& f) { return f.binary || f.value.size() > kMultipartValueLength; });
}

void Request::Abort() {
  // A request that was never sent has no client, so no completion follows; the new state also
  // makes a later Send ignore it. A request that has already ended is left as it is.
  if (state_ == RequestState::Initial) {
    state_ = RequestState::Aborted;
    return;
  }
  if (client_ && (state_ == RequestState::Queued || state_ == RequestState::Processing)) {
    client_->Finish(*this, RequestState::Aborted, std::nullopt);
  }
}

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // The scene is going: transfers end without completions.
  for (auto& request : active_) {
    // Easy handles are removed from the multi handle and freed before the multi handle itself is
    // cleaned up.
    if (request->transfer_ && request->transfer_->easy) curl_multi_remove_handle(multi_, request->transfer_->easy);
    request->transfer_.reset();
    // Callers may still hold the request, and a later Abort must not reach a client that is gone.
    request->client_ = nullptr;
    request->state_ = RequestState::Aborted;
  }
  for (auto& request : completed_) request->client_ = nullptr;
  active_.clear();
  completed_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

HttpClient& HttpClient::Of(Scene& scene) {
  if (HttpClient* client = scene.GetSystem<HttpClient>()) return *client;
  return scene.AddSystem<HttpClient>();
}

std::optional<std::string> HttpClient::RefusalReason(std::string_view url) {
  std::optional<UrlParts> parts = SplitUrl(url);
  // Cut to 200 characters to keep the message short whatever was passed in.
  if (!parts) return "not a valid address: " + std::string(url.substr(0, 200));
  if (parts->scheme == "https") return std::nullopt;
  if (parts->scheme == "http") {
    if (IsLoopbackHost(parts->host)) return std::nullopt;
    return "plain http is allowed only for a loopback host, not for " + parts->host;
  }
  return "unsupported scheme " + parts->scheme;
}

void HttpClient::Send(std::shared_ptr<Request> request) {
  // Accepting only the Initial state means a request object can be sent once; a second Send, or
  // one after Abort, does nothing.
  if (!request || request->state_ != RequestState::Initial) return;
  Request& r = *request;
  r.client_ = this;
  r.state_ = RequestState::Queued;
  // Listed before any check, because Finish delivers by moving the entry from active_ to
  // completed_. A refused request that was not listed would never get its callback.
  active_.push_back(request);

  auto refuse = [&](std::string message) {
    Finish(r, RequestState::Error, Failure{std::move(message), "at HttpClient::Send, before connecting"});
  };
  if (auto reason = RefusalReason(r.url_)) return refuse(*reason);
  for (const auto& [name, value] : r.headers_) {
    // A line break would start another header line, a NUL would cut the line short at c_str(), and
    // a colon in the name would shift where the value begins.
    if (name.empty() || HasLineBreakOrNul(name) || HasLineBreakOrNul(value) || name.find(':') != std::string::npos) {
      return refuse("header \"" + name.substr(0, 64) + "\" is not a valid header");
    }
  }
  if (!multi_) return refuse("the HTTP client could not be set up");

  auto transfer = std::make_unique<Request::Transfer>();
  CURL* easy = curl_easy_init();
  if (!easy) return refuse("the HTTP client could not make a transfer");
  transfer->easy = easy;
  // The Transfer lives on the heap, so this pointer and those given to libcurl stay valid when the
  // unique_ptr moves into the request.
  Request::Transfer* t = transfer.get();

  curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
  // Advance reads this pointer back to find the request a finished handle belongs to.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(&r));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect would lead to an address RefusalReason has not seen, so a 3xx answer goes to the
  // caller as an ordinary Finished response.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Every call has a connection of its own. libcurl sends a call again, unasked and byte for
  // byte, when a kept-alive connection it reused turns out dead, even after the server took
  // the call; a server must see only the attempts its caller counted and encoded afresh.
  curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Request::Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
  if (auto parts = SplitUrl(r.url_); parts && IsLoopbackHost(parts->host)) {
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");  // loopback traffic never leaves the machine
  }
  // libcurl takes whole milliseconds, so 1.5 becomes 1500. Zero or less leaves the option unset,
  // which for the whole request means no limit.
  if (r.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
  if (r.connectTimeoutSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutSeconds * 1000));
  }

  for (const auto& [name, value] : r.headers_) {
    // libcurl reads "Name:" with nothing after it as an order to drop that header; "Name;" is its
    // form for sending one with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t->headerList = curl_slist_append(t->headerList, line.c_str());
  }

  if (r.method_ == Method::Post) {
    // Removes the Expect header libcurl may add to a larger POST, which would hold the body back
    // until the server answers "100 Continue".
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    if (r.rawData_) {
      // A copy, since libcurl keeps only the pointer and SetRawData may replace the request's own
      // bytes during the transfer.
      t->rawBody = *r.rawData_;
      // With the size given, the body may contain NUL bytes. An empty vector may have a null
      // data(), which libcurl would not take as an empty body, hence the "" below.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->rawBody.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                       t->rawBody.empty() ? "" : reinterpret_cast<const char*>(t->rawBody.data()));
    } else if (r.UsesMultipart()) {
      t->mime = curl_mime_init(easy);
      for (const auto& field : r.fields_) {
        curl_mimepart* part = curl_mime_addpart(t->mime);
        curl_mime_name(part, field.name.c_str());
        curl_mime_data(part, field.value.data(), field.value.size());
        if (field.binary) {
          curl_mime_filename(part, field.fileName.c_str());
          curl_mime_type(part, field.mimeType.c_str());
        }
      }
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, t->mime);
    } else {
      // Builds the form in the order added, escaping both sides: the field "a b" with value "1&2"
      // becomes a%20b=1%262.
      for (const auto& field : r.fields_) {
        char* name = curl_easy_escape(easy, field.name.data(), static_cast<int>(field.name.size()));
        char* value = curl_easy_escape(easy, field.value.data(), static_cast<int>(field.value.size()));
        if (!t->postFields.empty()) t->postFields += '&';
        t->postFields += name ? name : "";
        t->postFields += '=';
        t->postFields += value ? value : "";
        curl_free(name);
        curl_free(value);
      }
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postFields.size()));
      // Set only after the loop, because appending can move the string's buffer and libcurl does
      // not copy it.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postFields.c_str());
    }
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (t->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);

  r.transfer_ = std::move(transfer);
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    // The handle was never added, so it is dropped before `refuse`; otherwise Detach would try to
    // remove it from the multi handle.
    r.transfer_.reset();
    return refuse("the HTTP client could not start the transfer");
  }
  r.state_ = RequestState::Processing;
}

void HttpClient::Detach(Request& request) {
  if (request.transfer_ && request.transfer_->easy) curl_multi_remove_handle(multi_, request.transfer_->easy);
  auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& p) { return p.get() == &request; });
  if (it != active_.end()) {
    // Moving the shared_ptr keeps the request alive until its callback has run, even if the caller
    // has let go of it.
    completed_.push_back(std::move(*it));
    active_.erase(it);
  }
}

// The single way out for a request that was sent. The order matters: the response is taken out of
// the transfer, Detach still needs the easy handle, and only then is the transfer freed. The
// response is kept for Finished alone, so a partial answer is not exposed after a failure.
void HttpClient::Finish(Request& request, RequestState state, std::optional<Failure> failure) {
  request.state_ = state;
  request.failure_ = std::move(failure);
  if (state == RequestState::Finished && request.transfer_) request.response_ = std::move(request.transfer_->response);
  Detach(request);
  request.transfer_.reset();
}

void HttpClient::Advance() {
  if (multi_ && !active_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      char* owner = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
      auto* request = reinterpret_cast<Request*>(owner);
      if (!request || !request->transfer_) continue;
      Request::Transfer& t = *request->transfer_;
      // Copied out now, since `message` is no longer valid once Finish has removed the handle; `t`
      // ends there as well.
      CURLcode code = message->data.result;
      // Success here means that an answer came through, whatever its status: a 500 also ends as
      // Finished.
      if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.statusCode = static_cast<int>(status);
        if (t.response.message.empty()) t.response.message = StandardReason(t.response.statusCode);
        Finish(*request, RequestState::Finished, std::nullopt);
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connectedAfter = 0;
        curl_off_t total = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectedAfter);
        curl_easy_getinfo(t.easy, CURLINFO_TOTAL_TIME_T, &total);
        const bool connected = connectedAfter > 0;
        const double whole = request->timeoutSeconds > 0 ? request->timeoutSeconds : 1e12;
        // libcurl has one code for both time-outs, so they are told apart by time, counted in
        // microseconds. With the default limits, a connect that gives up at 20000000 is 20 s,
        // below 60 - 0.05, so it is ConnectionTimedOut; still unconnected at 60 s, it is TimedOut.
        // Without a whole-request limit, 1e12 makes every unconnected case a connection time-out.
        const bool beforeWhole = static_cast<double>(total) / 1e6 < whole - 0.05;
        Finish(*request, !connected && beforeWhole ? RequestState::ConnectionTimedOut : RequestState::TimedOut,
               std::nullopt);
      } else {
        std::string text = t.tooLarge
                               ? "the answer is larger than " + std::to_string(Request::kMaxResponseBytes) + " bytes"
                           : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                              : std::string(curl_easy_strerror(code));
        std::string trace = "at HttpClient transfer: curl error " + std::to_string(static_cast<int>(code)) + " (" +
                            curl_easy_strerror(code) + ")";
        Finish(*request, RequestState::Error, Failure{std::move(text), std::move(trace)});
      }
    }
  }
}

void HttpClient::Poll() {
  Advance();
  if (completed_.empty()) return;
  // Callbacks may send new requests; those complete on a later poll.
  std::vector<std::shared_ptr<Request>> done;
  // Taking the list away first keeps the loop valid when a callback's Send or Abort adds to
  // completed_.
  done.swap(completed_);
  for (auto& request : done) {
    request->client_ = nullptr;
    if (request->onFinished_) {
      // Moved to a local so that it runs once, its captures are released afterwards, and the
      // callback may set a new one on the request without destroying itself while running.
      auto callback = std::move(request->onFinished_);
      callback(*request);
    }
  }
}

void HttpClient::CloseIdleConnections() {
  // Active easy handles belong to the multi handle, so it can be replaced only when there are
  // none. Requests in completed_ have already given up their transfers and do not matter.
  if (!active_.empty() || !multi_) return;
  curl_multi_cleanup(multi_);
  multi_ = curl_multi_init();
}

void HttpClient::WaitForTransfers() {
  if (!multi_ || active_.empty()) return;
  double longest = 0;
  for (const auto& request : active_) {
    // A request without a time-out counts as 60 s here, so the wait stays bounded. With time-outs
    // of 5 and 30 the deadline is 31 s away.
    longest =
        std::max(longest, request->timeoutSeconds > 0 ? request->timeoutSeconds : Request::kDefaultTimeoutSeconds);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(longest + 1);
  // Advance runs before the first wait, so transfers that have already ended cost no delay. No
  // callback runs here; the ended requests stay in completed_ for Poll.
  for (Advance(); !active_.empty(); Advance()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // Returns early on socket activity and otherwise after at most 100 ms, so Advance and the
    // deadline check run regularly even on a silent connection.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<int64_t>(left.count(), 100)), nullptr);
  }
}

bool HttpClient::Wait(int milliseconds) {
  // A completion waiting for delivery is already work for Poll, so there is no reason to block.
  if (!completed_.empty()) return true;
  if (!multi_) return false;
  int ready = 0;
  curl_multi_poll(multi_, nullptr, 0, milliseconds, &ready);
  // `ready` counts the descriptors with activity. Nothing is read or sent here; the caller has to
  // follow with Poll to move the transfers on.
  return ready > 0;
}

}  // namespace engine::http
