#pragma once

#include <string>
#include <vector>

#include "ui/cards/CardOpenView.h"
#include "ui/common/BaseView.h"
#include "ui/common/GridLayout.h"

class CardView;

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The Card tab: a tile for every owned card, the power bar, and the two draws that spend
// gems (their odds, prices and duplicates are the card draw's, progress/CardDraw.h).
class CardCollectionView final : public BaseView {
 public:
  engine::RectTransform* cardViewRoot = nullptr;
  std::string cardViewPrefab;
  std::vector<CardView*> availableCardList;  // one tile per card, at the card's index
  bool isLoadCard = false;
  engine::Text* damageValueTxt = nullptr;
  engine::Text* healthValueTxt = nullptr;

  GridLayout layout;                        // the owned cards' tiles, in card order
  engine::GameObject* emptyHint = nullptr;  // shown while no card is owned

  void InitView() override;
  void LoadCard();
  void UpdatePowerBar();
  // The two draw buttons; true when the gems covered the draw.
  bool OpenX1Card();
  bool OpenX10Card();
  // Shows the card's tile as it stands now.
  void RefreshTile(int cardIndex);

 private:
  bool Open(const CardDrawOffer& offer);
  // The drawn cards' tiles as they stand after the draw, a new card's tile shown.
  void ShowDrawn(const std::vector<CardOpenViewData>& draws);
  void ShowResults(const std::vector<CardOpenViewData>& draws);
  // Owned cards' tiles close up in card order; the root grows with the rows so it scrolls.
  void LayOutTiles();
};
