#pragma once

#include <string>

namespace engine::http {
class Request;
struct Response;
}  // namespace engine::http

// Words transport failures.
class HTTPHelper {
 public:
  // "Request Successfully, but server error. Status Code: <status>-<reason>, Text: <body>";
  // card data and secrets in the body are masked.
  static std::string ToHTTPResponseErrorString(const engine::http::Response& response);
  // "result=<final state>, error=<message>\n<trace>", or "... error=No Exception".
  static std::string ToRequestErrorString(const engine::http::Request& request);
};
