/*
 * Keeps one tile per card and opens cards for gems. LoadCard builds all tiles once, with only the
 * owned ones active. A draw takes the gems, picks random indices and passes each to
 * OpenCardByIndex, which adds a new card or upgrades an owned one, while ShowResults lists what
 * was drawn. The tile list, the card data and the draws share the same index.
 */
#include "ui/CardCollectionView.h"

#include <string>

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/CardLook.h"
#include "ui/CardOpenListView.h"
#include "ui/CardView.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UpgradeView.h"

namespace {

DataManager& Data(const engine::Scene& scene) { return *GameManager::instance(scene)->dataManager; }

}  // namespace

void CardCollectionView::InitView() {
  if (!isLoadCard) LoadCard();
  UpdatePowerBar();
}

void CardCollectionView::LoadCard() {
  isLoadCard = true;
  availableCardList.clear();
  const DataManager& data = Data(scene());
  for (size_t i = 0; i < data.cardDataCollection().size(); ++i) {
    engine::GameObject* object = scene().Instantiate(cardViewPrefab, {0, 0, 0}, engine::Quat::Identity(),
                                                     cardViewRoot ? &cardViewRoot->transform() : nullptr);
    CardView* tile = object ? object->GetComponent<CardView>() : nullptr;
    if (tile) {
      object->SetName("Card" + std::to_string(i));  // found by path as "Content/Card3"
      object->transform().SetLocalScale(engine::Vec3::One());
      tile->ShowView(static_cast<int>(i));
      // Tiles of cards not owned yet exist but stay inactive until OpenCardByIndex turns them on.
      object->SetActive(data.cardDataCollection()[i].cardUnlock != 0);
    }
    // A tile that could not be made is stored as null, which keeps list positions equal to card
    // indices.
    availableCardList.push_back(tile);
  }
  LayOutTiles();
}

void CardCollectionView::UpdatePowerBar() { card_look::ShowPowerBar(Data(scene()), damageValueTxt, healthValueTxt); }

void CardCollectionView::RefreshTile(int cardIndex) {
  // Before LoadCard has run the list is empty, so any index is ignored here.
  if (cardIndex < 0 || static_cast<size_t>(cardIndex) >= availableCardList.size()) return;
  if (CardView* tile = availableCardList[static_cast<size_t>(cardIndex)]) tile->Refresh();
}

bool CardCollectionView::OpenX1Card() {
  DataManager& data = Data(scene());
  const int cards = static_cast<int>(data.cardDataCollection().size());
  // Refused before anything is spent; the test for no cards also keeps the draw below from having
  // an empty range.
  if (data.gems() < kX1Gems || cards == 0) return false;
  PlayUiSound(scene(), &AudioManager::PlayBtnDown);
  data.SubGems(kX1Gems);
  const int index = random().Range(0, cards);
  OpenCardByIndex(index);
  ShowResults({CardOpenViewData(index, 1)});
  return true;
}

bool CardCollectionView::OpenX10Card() {
  DataManager& data = Data(scene());
  const int cards = static_cast<int>(data.cardDataCollection().size());
  if (data.gems() < kX10Gems || cards == 0) return false;
  PlayUiSound(scene(), &AudioManager::PlayBtnDown);
  data.SubGems(kX10Gems);
  std::vector<CardOpenViewData> tally;
  for (int i = 0; i < cards; ++i) tally.emplace_back(i, 0);
  // Counts draws per card: with 4 cards, draws of 2, 0 and 2 give the counts 1, 0, 2, 0, and the
  // filter below keeps card 0 once and card 2 twice, in card order.
  for (int draw = 0; draw < kX10Draws; ++draw) ++tally[static_cast<size_t>(random().Range(0, cards))].cardTotal;
  std::vector<CardOpenViewData> drawn;
  for (const CardOpenViewData& record : tally) {
    if (record.cardTotal > 0) drawn.push_back(record);
  }
  ShowResults(drawn);
  OpenX10Card(drawn);
  return true;
}

// A card drawn several times that was not owned joins with its first draw; the others are
// its duplicates.
void CardCollectionView::OpenX10Card(const std::vector<CardOpenViewData>& draws) {
  for (const CardOpenViewData& record : draws) {
    for (int i = 0; i < record.cardTotal; ++i) OpenCardByIndex(record.cardIndex);
  }
}

void CardCollectionView::OpenCardByIndex(int index) {
  // A card may be opened before InitView has run, and the tile list is needed below.
  if (!isLoadCard) LoadCard();
  GameManager& game = *GameManager::instance(scene());
  DataManager& data = *game.dataManager;
  if (data.cardDataCollection()[static_cast<size_t>(index)].cardUnlock != 0) {
    data.UpgradeCard(index);
  } else {
    // The tile must be active before LayOutTiles, which places active tiles only.
    if (CardView* tile = availableCardList[static_cast<size_t>(index)]) tile->gameObject().SetActive(true);
    data.NewCard(index);
    LayOutTiles();
    if (game.uiManager->upgradeView) game.uiManager->upgradeView->UpdatePowerBar();
    UpdatePowerBar();
  }
  RefreshTile(index);
}

void CardCollectionView::ShowResults(const std::vector<CardOpenViewData>& draws) {
  CardOpenListView& results = *GameManager::instance(scene())->uiManager->cardOpenListView;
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
    // The width stays; the height becomes that of the placed tiles plus one gap, so 600 with a gap
    // of 20 gives 620.
    cardViewRoot->SetSizeDelta({cardViewRoot->sizeDelta().x, height + layout.gap});
  }
  if (emptyHint) emptyHint->SetActive(owned.empty());
}
