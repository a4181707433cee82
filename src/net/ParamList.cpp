/*
 * Encodes the keys and values of GET queries: "a&b" becomes "a%26b".
 */
#include "net/ParamList.h"

#include "platform/http/PercentEncoding.h"

namespace NetWork::param_list {

std::string EscapeQueryComponent(std::string_view text) {
  return engine::PercentEncode(text, engine::kUnreservedMarks);
}

}  // namespace NetWork::param_list
