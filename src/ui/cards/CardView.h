#pragma once

#include "ui/common/SceneContext.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One tile of the card collection: the card's picture in the colour of its rarity, its name, its level
// and its duplicate progress, with an arrow once a level-up is due. Pressing it opens the
// card's details.
class CardView final : public ViewComponent {
 public:
  int cardViewIndex = 0;
  engine::Image* cardIcon = nullptr;
  engine::Text* cardName = nullptr;
  engine::Text* cardLevel = nullptr;
  engine::Image* cardProgressImage = nullptr;
  engine::Text* cardProgressText = nullptr;
  engine::GameObject* upgradeArrow = nullptr;
  engine::Image* rarityFrame = nullptr;  // tinted by the card's rarity

  void ShowView(int cardIndex);
  void Refresh();
  // The tile's press.
  void ShowDetailCard();
};
