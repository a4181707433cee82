/*
 * Fills in the per-server defaults of a call and, unless overridden, judges its sendability by the
 * api path alone.
 */
#include "net/ServerCall.h"

#include "net/ApiPath.h"

namespace NetWork {

ServerCall::ServerCall(float repeatSpace_, std::string failDesc_, int timeout_)
    : repeatSpace(repeatSpace_), failDesc(std::move(failDesc_)), timeout(timeout_) {}

std::optional<std::string> ServerCall::Refusal() const { return api_path::Refusal(api); }

}  // namespace NetWork
