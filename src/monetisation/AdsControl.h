#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

// The one place that talks to advertising. Every launch switches ads off for good, so the
// paced interstitial after a battle returns at once.
class AdsControl final : public engine::Component {
 public:
  static constexpr const char* kRemoveAdsKey = "removeAds";

  static AdsControl* Instance() { return instance.get(); }

  void Awake() override;
  void Start() override;

  void RemoveAds();
  bool IsRemoveAds();
  void ShowInterstital();

 private:
  static inline engine::Ref<AdsControl> instance;
};
