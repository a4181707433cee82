#pragma once

#include <string>

// The video ads SDK as the game sees it: one game id and placements (an interstitial and a
// rewarded one) that are loaded and shown by id. Every callback arrives on the main thread.
namespace engine::ads {

// How a shown video ended.
enum class ShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

class VideoAdsListener {
 public:
  virtual ~VideoAdsListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& errorKind, const std::string& message) = 0;
  virtual void OnVideoAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnVideoAdsFailedToLoad(const std::string& placementId, const std::string& errorKind,
                                      const std::string& message) = 0;
  virtual void OnVideoAdsShowFailure(const std::string& placementId, const std::string& errorKind,
                                     const std::string& message) = 0;
  virtual void OnVideoAdsShowStart(const std::string& placementId) = 0;
  virtual void OnVideoAdsShowClick(const std::string& placementId) = 0;
  virtual void OnVideoAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// The listener handed to a call must outlive the call's answer.
class VideoAds {
 public:
  virtual ~VideoAds() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, VideoAdsListener* listener) = 0;
  virtual void Load(const std::string& placementId, VideoAdsListener* listener) = 0;
  virtual void Show(const std::string& placementId, VideoAdsListener* listener) = 0;
};

}  // namespace engine::ads
