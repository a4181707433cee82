#pragma once

#include <string>
#include <string_view>

#include "platform/json/Json.h"

// The one-pass reader behind engine::json::Parse: it builds the value straight from the text
// with the bounds of Parse, without a copy of any member name beyond the one the value keeps.
// It takes exactly the texts nlohmann takes, to the same values, and leaves a text it does not
// take (or a rare number it does not convert itself) to nlohmann, whose message names the fault.
namespace engine::json::detail {

enum class ReadOutcome {
  kValue,    // one JSON value within the bounds, now in `out`
  kRefused,  // well-formed so far, but past a bound or with a repeated name; `refusal` says which
  kUnsure,   // a syntax fault, or an integer past 64 bits or a number past a double's range
};

ReadOutcome ReadText(std::string_view text, Value& out, std::string& refusal);

// The refusals, in the words both readers use.
std::string TooDeep();
std::string TooManyValues();
std::string GivenTwice(std::string_view name);

}  // namespace engine::json::detail
