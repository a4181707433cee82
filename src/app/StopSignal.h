#pragma once

namespace app {

// SIGINT and SIGTERM as a request to stop, which a headless run reads at the end of each
// frame: it then saves, reports what it has so far and exits. (A window run leaves the two
// signals to SDL, which turns them into a quit event.)
class StopSignal {
 public:
  static void Install();
  // The signal that asked to stop, or 0.
  static int Received();
};

}  // namespace app
