#pragma once

#include "ui/common/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The details of one owned card: its level and duplicates, its rarity, description and stat,
// the factor it gives now and at the next level, and the level-up once every duplicate is in.
// A card at its last level shows that it is at the top, with no next factor.
class CardDetailsView final : public BasePopup {
 public:
  engine::Text* cardLevelTxt = nullptr;
  engine::Text* cardProgressTxt = nullptr;
  engine::Image* cardProgressBar = nullptr;
  engine::GameObject* upgradeArrow = nullptr;
  engine::Text* cardNameTxt = nullptr;
  engine::Text* cardRareTxt = nullptr;
  engine::Text* cardDescriptionTxt = nullptr;
  engine::Image* cardIcon = nullptr;
  engine::Image* cardFactorIcon = nullptr;
  engine::Text* cardFactorDescriotionTxt = nullptr;
  engine::Text* currentFactor = nullptr;
  engine::Text* nextFactor = nullptr;
  engine::Button* upgradeBtn = nullptr;
  int cardIndex = 0;

  engine::Image* rarityFrame = nullptr;         // tinted by the card's rarity
  engine::GameObject* nextFactorRow = nullptr;  // the next factor with its caption
  engine::Text* factorHintTxt = nullptr;        // "lower is better" where it is
  engine::GameObject* maxLevelBadge = nullptr;  // shown instead at the last level

  void InitView() override {}
  void InitView(int cardViewIndex);
  void Refresh();
  // The close control: the popup's hide, then a click.
  void HideView() override;
  // The level-up button.
  // True when the card rose a level.
  bool NextLevelCard();
};
