/*
 * Keeps one tile per card of the collection, hiding those not yet owned, and runs the gem draws. A
 * draw first changes the player's data; the tiles, both power bars and the result screen are then
 * refreshed from it. Tiles are built once, on the first InitView or the first draw, and share
 * their index with the card data, which is how a draw record finds its tile. Whether a tile is
 * active doubles as the mark of ownership that the layout reads.
 */
#include "ui/cards/CardCollectionView.h"

#include <string>

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/CardDraw.h"
#include "progress/DataManager.h"
#include "ui/cards/CardLook.h"
#include "ui/cards/CardOpenListView.h"
#include "ui/cards/CardView.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"
#include "ui/upgrade/UpgradeView.h"

void CardCollectionView::InitView() {
  if (!isLoadCard) LoadCard();
  UpdatePowerBar();
}

void CardCollectionView::LoadCard() {
  isLoadCard = true;
  availableCardList.clear();
  const DataManager& data = *context->data;
  for (size_t i = 0; i < data.cardDataCollection().size(); ++i) {
    engine::GameObject* object = scene().Instantiate(cardViewPrefab, {0, 0, 0}, engine::Quat::Identity(),
                                                     cardViewRoot ? &cardViewRoot->transform() : nullptr);
    CardView* tile = object ? object->GetComponent<CardView>() : nullptr;
    if (tile) {
      // The context has to be in place before ShowView, which reads the card data through it.
      tile->context = context;
      object->SetName("Card" + std::to_string(i));  // found by path as "Content/Card3"
      object->transform().SetLocalScale(engine::Vec3::One());
      tile->ShowView(static_cast<int>(i));
      object->SetActive(data.cardDataCollection()[i].cardUnlock != 0);
    }
    // A tile that could not be made still takes its place as null. Skipping it would shift every
    // later tile off its card's index, so users of the list test for null instead.
    availableCardList.push_back(tile);
  }
  LayOutTiles();
}

void CardCollectionView::UpdatePowerBar() { card_look::ShowPowerBar(*context->data, damageValueTxt, healthValueTxt); }

void CardCollectionView::RefreshTile(int cardIndex) {
  if (cardIndex < 0 || static_cast<size_t>(cardIndex) >= availableCardList.size()) return;
  if (CardView* tile = availableCardList[static_cast<size_t>(cardIndex)]) tile->Refresh();
}

bool CardCollectionView::OpenX1Card() { return Open(card_draw::kX1); }

bool CardCollectionView::OpenX10Card() { return Open(card_draw::kX10); }

bool CardCollectionView::Open(const CardDrawOffer& offer) {
  DataManager& data = *context->data;
  // A draw that cannot be made ends here, before any sound, change of data or result screen.
  if (!card_draw::CanDraw(data, offer)) return false;
  PlaySound(&AudioManager::PlayBtnDown);
  const std::vector<CardOpenViewData> drawn = card_draw::Draw(data, random(), offer);
  ShowDrawn(drawn);
  ShowResults(drawn);
  return true;
}

void CardCollectionView::ShowDrawn(const std::vector<CardOpenViewData>& draws) {
  // The draw may come before the tab was ever opened, and the indexing below needs the full list.
  if (!isLoadCard) LoadCard();
  for (const CardOpenViewData& record : draws) {
    // The tile must be active before the tiles are laid out, or the layout would pass over a newly
    // won card. The index is used unchecked here, so each record must name a card of the
    // collection.
    if (CardView* tile = availableCardList[static_cast<size_t>(record.cardIndex)]) tile->gameObject().SetActive(true);
    RefreshTile(record.cardIndex);
  }
  LayOutTiles();
  if (UpgradeView* upgrade = context->screens.upgradeView) upgrade->UpdatePowerBar();
  UpdatePowerBar();
}

void CardCollectionView::ShowResults(const std::vector<CardOpenViewData>& draws) {
  CardOpenListView& results = *context->screens.cardOpenListView;
  results.InitView(draws);
  results.ShowView();
}

void CardCollectionView::LayOutTiles() {
  std::vector<engine::RectTransform*> owned;
  for (CardView* tile : availableCardList) {
    if (!tile || !tile->gameObject().activeSelf()) continue;
    if (engine::RectTransform* rect = engine::RectTransform::Of(tile->gameObject())) owned.push_back(rect);
  }
  const float height = layout.Place(owned);
  if (cardViewRoot) {
    // The width is kept and only the height follows the tiles, with one more gap below the last
    // row. A placed height of 300 with a gap of 10 makes the root 310 high.
    cardViewRoot->SetSizeDelta({cardViewRoot->sizeDelta().x, height + layout.gap});
  }
  if (emptyHint) emptyHint->SetActive(owned.empty());
}
