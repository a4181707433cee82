/*
 * Sets a call's sending limits in two steps: the constructor takes the server's defaults, then
 * ForApi overwrites them from the API's policy.
 */
#include "net/ServerCall.h"

#include "net/ApiPath.h"

namespace NetWork {

ServerCall::ServerCall(const CallPolicy& defaults, std::string failDesc_)
    : repeat(defaults.attempts),
      repeatSpace(defaults.pause),
      CallOnceWhenError(defaults.CallOnceWhenError),
      failDesc(std::move(failDesc_)),
      timeout(defaults.timeout) {}

void ServerCall::ForApi(std::string_view name) {
  api = name;
  // Without a row, limits from an earlier ForApi call would stay.
  if (std::optional<CallPolicy> policy = PolicyOf(name)) {
    repeat = policy->attempts;
    repeatSpace = policy->pause;
    timeout = policy->timeout;
    CallOnceWhenError = policy->CallOnceWhenError;
  }
}

std::optional<std::string> ServerCall::Refusal() const { return api_path::Refusal(api); }

}  // namespace NetWork
