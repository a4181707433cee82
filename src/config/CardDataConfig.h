#pragma once

#include <string>
#include <vector>

#include "config/AssetRefs.h"
#include "config/Enums.h"
#include "config/FieldChecks.h"

// One card kind. The card's index is its position in the card list (cardID equals it).
struct CardDataConfig {
  int cardID{};
  std::string cardName;
  std::string cardDescription;
  SpriteRef cardIcon;
  Rarity cardRarity{};
  StatType statType{};
  std::vector<float> upgradeFactorDataList;  // the factor at level n is entry n - 1

  static constexpr const char* kRecordName = "CardDataConfig";
  template <class V>
  void Fields(V& v) {
    v("cardID", cardID);
    v("cardName", cardName, check::notEmpty);
    v("cardDescription", cardDescription);
    v("cardIcon", cardIcon);
    v("cardRarity", cardRarity);
    v("statType", statType);
    v("upgradeFactorDataList", upgradeFactorDataList, check::notEmpty, check::positive);
  }
};
