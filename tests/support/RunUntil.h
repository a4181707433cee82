#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/http/HttpClient.h"

// A simulated frame takes far less time than a server takes to answer, so a test that waits
// for an answer never counts frames: it runs frames until what it waits for holds, waits on
// the HTTP client between frames while calls are out, and gives up after a bound of real time.
namespace support {

// The real time a wait for a server may take before the test reports it as failed.
inline constexpr double kWallSeconds = 20;

// Runs `frame` until `done` holds; false when `wallSeconds` of real time pass first. While
// calls are out, each frame first waits up to 2 ms for one of them to complete; `pause` gives
// a helper process (a real browser) real time between frames.
inline bool RunFramesUntil(engine::http::HttpClient& client, const std::function<void()>& frame,
                           const std::function<bool()>& done, double wallSeconds = kWallSeconds,
                           std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (client.InFlight() > 0) client.Wait(2);
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
    frame();
  }
  return true;
}

// Runs `frame` until `idle` has held for `quietFrames` frames in a row, so that a call an
// answer starts, or an attempt after its pause, is waited for too; false after `wallSeconds`.
inline bool RunFramesUntilQuiet(engine::http::HttpClient& client, const std::function<void()>& frame,
                                const std::function<bool()>& idle, int quietFrames, double wallSeconds = kWallSeconds) {
  int quiet = 0;
  return RunFramesUntil(
      client, frame,
      [&] {
        quiet = idle() ? quiet + 1 : 0;
        return quiet >= quietFrames;
      },
      wallSeconds);
}

}  // namespace support
