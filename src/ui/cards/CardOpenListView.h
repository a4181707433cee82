#pragma once

#include <string>
#include <vector>

#include "ui/cards/CardOpenView.h"
#include "ui/common/BaseView.h"
#include "ui/common/GridLayout.h"

namespace engine {
class RectTransform;
}

// The result screen of a card draw: an entry for every card that came up, in card order,
// with how many times it did.
class CardOpenListView final : public BaseView {
 public:
  std::string cardOpenViewPrefab;
  engine::RectTransform* cardOpenViewRoot = nullptr;
  std::vector<CardOpenView*> cardOpenViewList;  // one entry per card, at the card's index
  bool isLoad = false;

  GridLayout layout;  // the shown entries, centred in the root

  void InitView() override {}
  void InitView(const std::vector<CardOpenViewData>& cardDataList);
  // Plays the card-summon sound, then fades in.
  void ShowView() override;

 private:
  void LoadEntries();
};
