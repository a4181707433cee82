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

// How a card's stat reads: its name ("All Unit Damage", ...), its icon, and whether a lower
// factor is the better one (a shorter food interval makes food sooner).
struct StatLook {
  std::string description;
  std::string icon;
  bool lowerIsBetter = false;
};
// The look of every stat type; the three that change battle numbers take their icons from
// the icon configuration. A number with no name (a hostile asset) reads as a plain "Bonus".
StatLook StatLookOf(StatType stat, const IconConfig& icons);
// What the details say under a factor where lower is better.
inline constexpr const char* kLowerIsBetter = "lower is better";

// The power bar of the upgrade and card screens: the owned cards' damage and health
// multipliers, two decimals each.
void ShowPowerBar(const DataManager& data, engine::Text* damage, engine::Text* health);

}  // namespace card_look
