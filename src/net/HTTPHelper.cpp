#include "net/HTTPHelper.h"

#include "platform/http/HttpClient.h"
#include "util/LogRedaction.h"

std::string HTTPHelper::ToHTTPResponseErrorString(const engine::http::Response& response) {
  return "Request Successfully, but server error. Status Code: " + std::to_string(response.statusCode) + "-" +
         response.message + ", Text: " + LogRedaction::Apply(response.body);
}

std::string HTTPHelper::ToRequestErrorString(const engine::http::Request& request) {
  std::string error =
      request.failure() ? request.failure()->message + "\n" + request.failure()->stackTrace : "No Exception";
  return std::string("result=") + engine::http::ToString(request.state()) + ", error=" + error;
}
