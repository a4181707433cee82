#include "progress/SaveKeeper.h"

#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"

void SaveKeeper::Update() {
  engine::PlayerPrefs& store = prefs();
  if (!store.HasUnsavedChanges()) {
    nextRetry_ = -1;
    return;
  }
  // Unscaled, so that the pause screen does not stop the retries.
  const double now = time().unscaledTime();
  if (nextRetry_ < 0) nextRetry_ = now + kRetrySeconds;
  if (now < nextRetry_) return;
  store.Save();
  nextRetry_ = now + kRetrySeconds;
}

void SaveKeeper::OnApplicationPause(bool paused) {
  if (paused) prefs().Save();
}
