#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "net/Response.h"

// The registry that turns a game-server answer text into the typed record of its API. Each
// game-server client holds its own.
class ResponseParser {
 public:
  // Takes (API, answer text); may return nothing.
  using ParseFunction = std::function<std::shared_ptr<Response>(const std::string& api, const std::string& text)>;

  // Keyed by the API exactly as in HttpRequest::api.
  std::map<std::string, ParseFunction, std::less<>> responseParsers;
  // Keyed by the start of a family of APIs (a charge launch names its payment method after
  // "charge/create/"): the parser of a member that has none of its own.
  std::map<std::string, ParseFunction, std::less<>> familyParsers;

  // Registers Response::ToObject<T> for `api`, replacing an earlier parser.
  template <class T>
  void Register(std::string api) {
    responseParsers.insert_or_assign(std::move(api), TypedParser<T>());
  }
  // Registers Response::ToObject<T> for every API that starts with `prefix`.
  template <class T>
  void RegisterFamily(std::string prefix) {
    familyParsers.insert_or_assign(std::move(prefix), TypedParser<T>());
  }

  // The typed record of `text` for `api`. Code 100000 with "[api]: error=未注册解析器" when no
  // parser is registered, or "[api]: error=<why>, json=<text>" when the parser fails; nothing
  // when the parser gives nothing.
  std::shared_ptr<Response> ToObjectEx(const std::string& api, const std::string& text) const;
  std::shared_ptr<Response> ToObject(const std::string& api, const std::string& text) const {
    return ToObjectEx(api, text);
  }

 private:
  template <class T>
  static ParseFunction TypedParser() {
    return [](const std::string&, const std::string& text) {
      return std::static_pointer_cast<Response>(Response::ToObject<T>(text));
    };
  }
  // The parser of `api`: its own, else its family's (the longest matching start); or null.
  const ParseFunction* Find(std::string_view api) const;
};
