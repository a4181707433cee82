#pragma once

struct CardDataConfig;

// One card of the collection as the player owns it. Its position in the collection is the
// card index used in stored keys.
struct CardDataItem {
  const CardDataConfig* cardData = nullptr;
  int cardUnlock = 0;         // 1 = owned
  int cardLevel = 0;          // 1 when first drawn
  int cardProgressValue = 0;  // duplicates towards the next level, 0..cardLevel + 1
};
