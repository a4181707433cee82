#include "net/ResponseParser.h"

#include "net/HttpRespCode.h"

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api, const std::string& text) {
  auto it = responseParsers.find(api);
  if (it == responseParsers.end()) return Response::Failure(HttpRespCode::SerializeFail, "[" + api + "]: error=未注册解析器");
  try {
    return it->second(api, text);
  } catch (const std::exception& e) {
    return Response::Failure(HttpRespCode::SerializeFail, "[" + api + "]: error=" + e.what() + ", json=" + text);
  }
}
