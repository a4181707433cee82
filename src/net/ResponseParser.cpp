/*
 * Looks up the parser for an API and runs it on the answer text, turning a missing parser or a
 * thrown std::exception into a failure Response that callers can test by code.
 */
#include "net/ResponseParser.h"

#include "net/HttpRespCode.h"

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api, const std::string& text) const {
  const ParseFunction* parse = Find(api);
  if (!parse) return Response::Failure(HttpRespCode::SerializeFail, "[" + api + "]: error=未注册解析器");
  try {
    return (*parse)(api, text);
  } catch (const std::exception& e) {
    return Response::Failure(HttpRespCode::SerializeFail, "[" + api + "]: error=" + e.what() + ", json=" + text);
  }
}

const ResponseParser::ParseFunction* ResponseParser::Find(std::string_view api) const {
  if (auto it = responseParsers.find(api); it != responseParsers.end()) return &it->second;
  const ParseFunction* family = nullptr;
  size_t longest = 0;
  for (const auto& [prefix, parse] : familyParsers) {
    // With families "a/" and "a/b/", the API "a/b/c" gets the second, as length 4 beats 2. The >=
    // lets an empty prefix match too, at length 0.
    if (api.starts_with(prefix) && prefix.size() >= longest) {
      family = &parse;
      longest = prefix.size();
    }
  }
  return family;
}
