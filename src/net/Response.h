#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

// A notice the server asks the client to show.
struct PopupNotice {
  int id = 0;
  int type = 0;
  int start_time = 0;  // Unix seconds
  int end_time = 0;    // Unix seconds
  std::string title;
  std::string describe;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("start_time", start_time);
    v("end_time", end_time);
    v("title", title);
    v("describe", describe);
  }
};

struct HttpNotification {
  std::string name;

  template <class V>
  void Fields(V& v) {
    v("name", name);
  }
};

// A player's money as the server reports it.
struct Balance {
  double money = 0;
  int chips = 0;
  double bonus = 0;

  double Cash() const { return money + bonus; }
  int Diamond() const { return chips; }

  template <class V>
  void Fields(V& v) {
    v("money", money);
    v("chips", chips);
    v("bonus", bonus);
  }
};

// Identity-verification state.
struct KycInfo {
  std::string kyc_level;
  int status = 0;
  int need_kyc = 0;
  std::string token;
  int kyc_source = 0;
  bool is_artificial = false;

  template <class V>
  void Fields(V& v) {
    v("kyc_level", kyc_level);
    v("status", status);
    v("need_kyc", need_kyc);
    v("token", token);
    v("kyc_source", kyc_source);
    v("is_artificial", is_artificial);
  }
};

// The envelope of every game-server answer; each API's typed answer derives from it and
// adds its payload `data`. Local failures are plain Responses with only `code` and `error`
// set, so a caller tests `code` before it reads any typed member.
class Response {
 public:
  virtual ~Response() = default;

  int code = 0;             // 0 success; see HttpRespCode
  std::optional<int> time;  // server time of the answer, Unix seconds
  std::string message;
  std::string error;
  std::vector<std::string> errors;
  engine::json::OrderedMap<engine::json::Value> tag;
  std::optional<PopupNotice> popup_notice;
  std::vector<HttpNotification> notification;

  int TimeSpan() const { return time.value_or(0); }
  bool HasPopupNotice() const { return popup_notice.has_value(); }
  const std::string& Error() const { return error; }

  // An answer without its code is no answer: it fails the parse rather than read as success.
  template <class V>
  void Fields(V& v) {
    v("code", code, engine::json::required);
    v("time", time);
    v("message", message);
    v("error", error);
    v("errors", errors);
    v("tag", tag);
    v("popup_notice", popup_notice);
    v("notification", notification);
  }

  // A plain failure response.
  static std::shared_ptr<Response> Failure(int code, std::string error) {
    auto response = std::make_shared<Response>();
    response->code = code;
    response->error = std::move(error);
    return response;
  }

  // Parses `text` into a new T. A text that does not parse or does not fit T gives a
  // default T with code 100000 and the failure's message as `error`; the JSON text null
  // gives nothing.
  template <class T>
  static std::shared_ptr<T> ToObject(std::string_view text);
};

// The typed record of a response, or null when it is another record (a local failure).
template <class T>
std::shared_ptr<T> ResponseAs(const std::shared_ptr<Response>& response) {
  return std::dynamic_pointer_cast<T>(response);
}

template <class T>
std::shared_ptr<T> Response::ToObject(std::string_view text) {
  static_assert(std::is_base_of_v<Response, T>);
  try {
    engine::json::Value value = engine::json::Parse(text);
    if (value.is_null()) return nullptr;
    auto out = std::make_shared<T>();
    engine::json::ReadInto(value, *out);
    return out;
  } catch (const std::exception& e) {
    auto out = std::make_shared<T>();
    out->code = 100000;
    out->error = e.what();
    return out;
  }
}
