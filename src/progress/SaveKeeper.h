#pragma once

#include "platform/engine/Component.h"

// Keeps the store's queued writes moving. A write the file refused (another program holds
// it, the disk is full) stays queued in the store; every later write tries it again, and so
// does this keeper: every second while anything is queued, and when the app goes to the
// background, where a phone may end it without warning.
class SaveKeeper final : public engine::Component {
 public:
  static constexpr double kRetrySeconds = 1.0;

  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  double nextRetry_ = -1;  // unscaled time of the next try; negative while nothing is queued
};
