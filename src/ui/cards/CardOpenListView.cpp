/*
 * Builds one hidden entry per card the first time results are shown, then reuses them for each
 * draw. InitView hides all entries, switches on those that were drawn and lays out the active
 * ones, so it has to run before ShowView fades the screen in. Entries share their index with the
 * card collection.
 */
#include "ui/cards/CardOpenListView.h"

#include <string>

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "progress/DataManager.h"
#include "ui/common/AudioManager.h"

void CardOpenListView::LoadEntries() {
  isLoad = true;
  // The list is sized once, from the collection as it stands at the first draw.
  const size_t cards = context->data->cardDataCollection().size();
  for (size_t i = 0; i < cards; ++i) {
    engine::GameObject* object = scene().Instantiate(cardOpenViewPrefab, {0, 0, 0}, engine::Quat::Identity(),
                                                     cardOpenViewRoot ? &cardOpenViewRoot->transform() : nullptr);
    CardOpenView* entry = object ? object->GetComponent<CardOpenView>() : nullptr;
    if (entry) {
      entry->context = context;
      object->SetName("Card" + std::to_string(i));
      object->transform().SetLocalScale(engine::Vec3::One());
      entry->ShowCard(static_cast<int>(i));
      object->SetActive(false);
    }
    // A failed entry is stored as null to keep the later ones at their cards' indexes.
    cardOpenViewList.push_back(entry);
  }
}

void CardOpenListView::InitView(const std::vector<CardOpenViewData>& cardDataList) {
  if (!isLoad) LoadEntries();
  // Entries left on from the previous draw would otherwise show again beside the new ones.
  for (CardOpenView* entry : cardOpenViewList) {
    if (entry) entry->gameObject().SetActive(false);
  }
  for (const CardOpenViewData& drawn : cardDataList) {
    // A record outside the list is passed over and the rest still show.
    if (drawn.cardIndex < 0 || static_cast<size_t>(drawn.cardIndex) >= cardOpenViewList.size()) continue;
    CardOpenView* entry = cardOpenViewList[static_cast<size_t>(drawn.cardIndex)];
    if (!entry) continue;
    entry->gameObject().SetActive(true);
    // The total is set, not added to, so if a card came in two records the later one's total would
    // stand.
    entry->ShowTotal(drawn.cardTotal);
  }
  // Entries appear in card order, whatever order the draws came in.
  std::vector<engine::RectTransform*> shown;
  for (CardOpenView* entry : cardOpenViewList) {
    if (!entry || !entry->gameObject().activeSelf()) continue;
    if (engine::RectTransform* rect = engine::RectTransform::Of(entry->gameObject())) shown.push_back(rect);
  }
  layout.Place(shown);
}

void CardOpenListView::ShowView() {
  PlaySound(&AudioManager::PlayOpenCard);
  BaseView::ShowView();
}
