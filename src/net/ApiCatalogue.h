#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The typed records of both servers' APIs, by API path.

class ResponseParser;

// Registers the parser of every game-server API with `parsers` (again is harmless).
void RegisterGameServerParsers(ResponseParser& parsers);

// The APIs of both servers that have a typed answer record.
std::vector<std::string> KnownApis();

// Maps an answer text onto the typed record of `api` (game server or pay center) and writes
// the record back as JSON. Nothing when `api` has no record; raises engine::json::JsonError
// when the text does not fit it.
std::optional<std::string> ReparseAnswer(std::string_view api, std::string_view text);
