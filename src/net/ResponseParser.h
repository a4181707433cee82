#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "net/Response.h"

// The registry that turns a game-server answer text into the typed record of its API.
class ResponseParser {
 public:
  // Takes (API, answer text); may return nothing.
  using ParseFunction = std::function<std::shared_ptr<Response>(const std::string& api, const std::string& text)>;

  // Keyed by the API exactly as in HttpRequest::api.
  static inline std::map<std::string, ParseFunction, std::less<>> responseParsers;

  // Registers Response::ToObject<T> for `api`, replacing an earlier parser.
  template <class T>
  static void Register(std::string api) {
    responseParsers.insert_or_assign(std::move(api), [](const std::string&, const std::string& text) {
      return std::static_pointer_cast<Response>(Response::ToObject<T>(text));
    });
  }
  // The same, but keeps a parser already registered for `api`.
  template <class T>
  static void RegisterIfAbsent(std::string api) {
    if (!responseParsers.contains(api)) Register<T>(std::move(api));
  }

  // The typed record of `text` for `api`. Code 100000 with "[api]: error=未注册解析器" when no
  // parser is registered, or "[api]: error=<why>, json=<text>" when the parser fails; nothing
  // when the parser gives nothing.
  static std::shared_ptr<Response> ToObjectEx(const std::string& api, const std::string& text);
  static std::shared_ptr<Response> ToObject(const std::string& api, const std::string& text) { return ToObjectEx(api, text); }
};
