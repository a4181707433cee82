#pragma once

#include "progress/CardDraw.h"
#include "ui/common/SceneContext.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One entry of the draw result screen: the card's picture in its rarity's colour, its name and
// how many times it was drawn ("X3").
class CardOpenView final : public ViewComponent {
 public:
  engine::Image* cardIcon = nullptr;
  engine::Text* totalTxt = nullptr;
  engine::Text* nameTxt = nullptr;
  engine::Image* rarityFrame = nullptr;

  // Shows the card of the collection at `cardIndex`.
  void ShowCard(int cardIndex);
  void ShowTotal(int cardTotal);
};
