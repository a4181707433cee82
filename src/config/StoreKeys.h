#pragma once
// The preference keys the game writes, in one place: the store, the run summary and the
// asset checks read them from here, so a key renamed in one is renamed in all. The progress
// keys that game.json names (coins, gems, stages, unit unlocks) are settings, not listed here;
// the asset checks make sure none of them collides with these.

#include <array>
#include <string>
#include <string_view>

namespace store_keys {

// Keys followed by the decimal digits of an index (a card, a daily task).
inline constexpr std::string_view kUnlockCard = "UnlockCard";
inline constexpr std::string_view kCardLevel = "CardLevel";
inline constexpr std::string_view kCardProgress = "CardProgress";
inline constexpr std::string_view kTaskProgress = "TaskProgress";

inline constexpr const char* kCurrentDailyTask = "CurrentDailyTask";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kHaptic = "Haptic";
inline constexpr const char* kRemoveAds = "removeAds";
inline constexpr const char* kShowAds = "ShowAds";
inline constexpr const char* kUserId = "Quillhaven_UserId";
inline constexpr const char* kMaxFreeAds = "MaxFreeAds";
inline constexpr const char* kFreeAdsNumber = "FreeAdsNumber";
inline constexpr const char* kFreeAdsRecoveryTime = "FreeAdsRecoveryTime";

inline std::string Indexed(std::string_view family, size_t index) {
  return std::string(family) + std::to_string(index);
}

struct KeyFamily {
  std::string_view text;
  bool prefix;  // the key is text followed by the decimal digits of an index
};

// Every key above, for the checks that no configured key can land on one of them.
inline constexpr std::array<KeyFamily, 15> kFixed{{
    {kUnlockCard, true},
    {kCardLevel, true},
    {kCardProgress, true},
    {kTaskProgress, true},
    {kCurrentDailyTask, false},
    {kTutorial, false},
    {kMusic, false},
    {kSound, false},
    {kHaptic, false},
    {kRemoveAds, false},
    {kShowAds, false},
    {kUserId, false},
    {kMaxFreeAds, false},
    {kFreeAdsNumber, false},
    {kFreeAdsRecoveryTime, false},
}};

}  // namespace store_keys
