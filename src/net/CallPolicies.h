#pragma once

#include <optional>
#include <string_view>

namespace NetWork {

// How the calls of one API are tried: the attempts, the pause of game time between them, the
// time-out of one attempt, and whether a failed attempt with attempts left stays unheard, so
// that the caller hears only of the last one (the game server's client reads that flag).
struct CallPolicy {
  int attempts = 1;
  float pause = 0;  // seconds of game time
  int timeout = 0;  // seconds
  bool CallOnceWhenError = false;
};

// What a call of each server gets when its API has no row below.
inline constexpr CallPolicy kGameServerCall{1, 1.0f, 15, false};
inline constexpr CallPolicy kPayCenterCall{1, 0.0f, 30, false};

// The row of `api` in the policy table (CallPolicies.cpp), or none: the call keeps its
// server's default.
std::optional<CallPolicy> PolicyOf(std::string_view api);

}  // namespace NetWork
