/*
 * Turns card data into what the card screens display, so that a tile, the details and a draw
 * result agree on colours, words and progress. The functions keep no state: each call reads its
 * arguments afresh, and a caller has to ask again after the data changes. Only ShowPowerBar writes
 * to texts itself; the others return values for the caller to place.
 */
#include "ui/cards/CardLook.h"

#include "config/IconConfig.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/common/ValueText.h"

namespace card_look {

engine::Color RarityColor(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common: return {0.62f, 0.66f, 0.72f, 1};
    case Rarity::Rare: return {0.25f, 0.56f, 0.95f, 1};
    case Rarity::Epic: return {0.66f, 0.38f, 0.9f, 1};
    case Rarity::Legendary: return {1.0f, 0.7f, 0.16f, 1};
  }
  return {0.62f, 0.66f, 0.72f, 1};  // a number with no name (a hostile asset) looks common
}

std::string RarityName(Rarity rarity) { return std::string(EnumName(rarity)); }

Standing StandingOf(const DataManager& data, int cardIndex) {
  // The index is not checked, so callers must pass one that lies within the collection.
  const CardDataItem& card = data.cardDataCollection()[static_cast<size_t>(cardIndex)];
  Standing standing;
  standing.levelText = "Level " + std::to_string(card.cardLevel);
  standing.maxLevel = data.IsCardMaxLevel(cardIndex);
  // The last level returns early with a full bar. levelUpDue keeps its default of false, so
  // neither the arrow nor the upgrade button comes on.
  if (standing.maxLevel) {
    standing.progressText = "MAX";
    standing.fill = 1;
    return standing;
  }
  // Each level needs one duplicate more than its own number. A card at level 3 needs 4, so with 2
  // collected it reads "2/4" and fills 0.5 of the bar.
  const int needed = card.cardLevel + 1;
  standing.progressText = std::to_string(card.cardProgressValue) + "/" + std::to_string(needed);
  // The test keeps a level of -1 or lower from dividing by zero or giving a negative fill.
  standing.fill = needed > 0 ? static_cast<float>(card.cardProgressValue) / static_cast<float>(needed) : 0;
  standing.levelUpDue = data.CanLevelUpCard(cardIndex);
  return standing;
}

StatLook StatLookOf(StatType stat, const IconConfig& icons) {
  // The switch has no default, so compilers that check enum switches can point out a stat type
  // added without a case. A value outside the enum falls through to the return below it.
  switch (stat) {
    case StatType::UnitHealthMultiplier: return {"All Unit Health", icons.healthIcon.name};
    case StatType::UnitDamageMultiplier: return {"All Unit Damage", icons.damageIcon.name};
    // The third value marks lower as better. The other stats leave it out and get the default of
    // false.
    case StatType::FoodProduction: return {"Food Production \n Rate", icons.foodIcon.name, true};
    case StatType::StrongholdHealth: return {"Stronghold Health", "icon/stat/stronghold"};
    case StatType::GoldGainedMultiplier: return {"Gold Gained", "ui/icon/coin"};
    case StatType::CriticalChance: return {"Critical Chance", "icon/stat/critical"};
    case StatType::CriticalDamage: return {"Critical Damage", "icon/stat/critical"};
    case StatType::BlockChance: return {"Block Chance", "icon/stat/shield"};
    case StatType::ExtraGoldChance: return {"Extra Gold Chance", "coin/s"};
    case StatType::FoodOnDeathChance: return {"Food On Kill Chance", "ui/icon/food"};
    case StatType::AdBoostMultiplier: return {"Bonus Boost", "ui/icon/gem"};
    case StatType::AttackSpeed: return {"Attack Speed", "icon/stat/speed"};
    case StatType::MovementSpeed: return {"Movement Speed", "icon/stat/speed"};
    case StatType::LifeSteal: return {"Life Steal", icons.healthIcon.name};
    case StatType::BattleSpeed: return {"Battle Speed", "icon/stat/speed"};
  }
  return {"Bonus", "ui/icon/star"};
}

void ShowPowerBar(const DataManager& data, engine::Text* damage, engine::Text* health) {
  // Either text may be null, so a screen can show just one of the two multipliers.
  if (damage) damage->SetText(MultiplierText(data.unitDamageMulti()));
  if (health) health->SetText(MultiplierText(data.unitHealthMulti()));
}

}  // namespace card_look
