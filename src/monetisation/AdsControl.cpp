#include "monetisation/AdsControl.h"

#include "platform/store/PlayerPrefs.h"

void AdsControl::Awake() { instance = this; }

void AdsControl::Start() { RemoveAds(); }

void AdsControl::RemoveAds() { prefs().SetInt(kRemoveAdsKey, 1); }

bool AdsControl::IsRemoveAds() { return prefs().HasKey(kRemoveAdsKey) && prefs().GetInt(kRemoveAdsKey) == 1; }

void AdsControl::ShowInterstital() {
  if (IsRemoveAds()) return;
}
