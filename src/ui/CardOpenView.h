#pragma once

#include "ui/SceneContext.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One drawn card of a draw: which card, and how many times it came up.
struct CardOpenViewData {
  CardOpenViewData(int cardIndex, int cardTotal) : cardIndex(cardIndex), cardTotal(cardTotal) {}
  int cardIndex;
  int cardTotal;
};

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
