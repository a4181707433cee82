#pragma once

#include <string>

#include "config/Enums.h"
#include "platform/engine/Math.h"

class DataManager;
struct IconConfig;
namespace engine {
class Text;
}
struct SpriteRef;

// How a card shows wherever it appears (its tile, its details, a draw result): the colour
// and name of its rarity, its level and duplicate progress, and the words and icon of its stat.
namespace card_look {

engine::Color RarityColor(Rarity rarity);
// "Common", "Rare", "Epic" or "Legendary".
std::string RarityName(Rarity rarity);

// An owned card's level and duplicate progress as its tile and details show them.
struct Standing {
  std::string levelText;     // "Level 3"
  std::string progressText;  // "2/4"; "MAX" at the last level, where duplicates count no more
  float fill = 0;            // the progress bar: 2/4 is half full; full at the last level
  bool levelUpDue = false;   // every duplicate of the level is in: the upgrade arrow shows
  bool maxLevel = false;
};
Standing StandingOf(const DataManager& data, int cardIndex);

// The stat of the three kinds that change battle numbers; the others have no look of their own.
struct StatLook {
  const char* description = nullptr;  // "All Unit Damage", ...
  const SpriteRef* icon = nullptr;
};
// Null fields for a stat type that changes no battle number.
StatLook StatLookOf(StatType stat, const IconConfig& icons);

// The power bar of the upgrade and card screens: the owned cards' damage and health
// multipliers, two decimals each.
void ShowPowerBar(const DataManager& data, engine::Text* damage, engine::Text* health);

}  // namespace card_look
