#pragma once

#include <optional>
#include <string>
#include <string_view>

// What an API text may be before it goes after a server's API root. Every API the servers
// have is made of segments of lower-case letters, digits and "_" joined by "/"; anything else
// ("..", "?", "#", "%", an empty segment) could reach another API or add a query, so such a
// call fails before it is sent.
namespace NetWork::api_path {

// One segment of those characters; the empty text is no segment.
bool IsSegment(std::string_view text);

// Why `api` is not an API path, or nothing. The last segment may be empty ("charge/create/",
// the launch that names no payment method).
std::optional<std::string> Refusal(std::string_view api);

}  // namespace NetWork::api_path
