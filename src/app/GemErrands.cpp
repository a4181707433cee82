#include "app/GemErrands.h"

#include <string>

#include "app/PressControl.h"
#include "battle/GameManager.h"
#include "monetisation/FreeAdsTimer.h"
#include "progress/CardDraw.h"
#include "progress/DataManager.h"
#include "ui/cards/CardCollectionView.h"
#include "ui/cards/CardDetailsView.h"
#include "ui/cards/CardOpenListView.h"
#include "ui/common/UIManager.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/shop/ShopView.h"

namespace app {
namespace {

using Tab = BottomView::TAB_STATE;

constexpr const char* kStoreTab = "Canvas/BottomView/Bar/StoreTab";
constexpr const char* kCardTab = "Canvas/BottomView/Bar/CardTab";
constexpr const char* kClaimFree = "Canvas/ShopView/Page/Packages/FreeGems/Claim";
constexpr const char* kDrawOne = "Canvas/CardCollectionView/Page/Header/DrawOne";
constexpr const char* kResultsClose = "Canvas/CardOpenListView/Box/Close";
constexpr const char* kLevelUp = "Canvas/CardDetailsView/Box/Info/LevelUp";
constexpr const char* kDetailsClose = "Canvas/CardDetailsView/Box/Close";
constexpr const char* kCardTile = "Canvas/CardCollectionView/Page/Cards/Content/Card";

bool CanLevelUp(const DataManager& data, size_t card) {
  const CardDataItem& item = data.cardDataCollection()[card];
  return item.cardUnlock == 1 && item.cardProgressValue == item.cardLevel + 1 &&
         !data.IsCardMaxLevel(static_cast<int>(card));
}

// Opens `tab` and answers whether its page is up.
bool OpenTab(engine::Scene& scene, const BottomView& bar, Tab tab, const char* path, bool pageShown) {
  if (bar.currentTab == tab) return pageShown;
  PressControl(scene, path);
  return false;
}

}  // namespace

void GemErrands::Begin() {
  stage_ = Stage::OpenShop;
  frames_ = 0;
}

int GemErrands::TakeGemsSpent() {
  const int spent = gemsSpent_;
  gemsSpent_ = 0;
  return spent;
}

bool GemErrands::Step(engine::Scene& scene, GameManager& game, const UIManager& screens) {
  if (++frames_ > kFrameLimit && stage_ != Stage::Leave && stage_ != Stage::Done) stage_ = Stage::Leave;
  const UIManager& ui = screens;
  BottomView& bar = *ui.bottomView;
  switch (stage_) {
    case Stage::OpenShop:
      if (bar.storeTab->isLock) stage_ = Stage::OpenCards;
      else if (OpenTab(scene, bar, Tab::SHOP, kStoreTab, ui.shopView->isShow)) stage_ = Stage::ClaimFree;
      return false;
    case Stage::ClaimFree:
      if (!ClaimFree(scene, game)) stage_ = Stage::OpenCards;
      return false;
    case Stage::OpenCards:
      if (bar.cardTab->isLock) stage_ = Stage::Done;
      else if (OpenTab(scene, bar, Tab::CARD_COLLECTION, kCardTab, ui.cardCollectionView->isShow)) {
        stage_ = Stage::Spend;
      }
      return false;
    case Stage::Spend:
      if (!Spend(scene, game, screens)) stage_ = Stage::Done;
      return false;
    case Stage::Leave:
      if (frames_ > kFrameLimit + kLeaveFrameLimit || !CloseCardScreens(scene, screens)) stage_ = Stage::Done;
      return stage_ == Stage::Done;
    case Stage::Done: return true;
  }
  return true;
}

bool GemErrands::CloseCardScreens(engine::Scene& scene, const UIManager& ui) {
  const CardOpenListView& results = *ui.cardOpenListView;
  if (!results.IsShowing() && !results.isShow && !ui.cardDetailsView->isShow) return false;
  if (settle_ > 0) {
    --settle_;
    return true;
  }
  settle_ = kSettleFrames;
  // A result screen still popping in takes its close once it is up.
  if (results.IsShowing() && results.isShow) PressControl(scene, kResultsClose);
  else if (ui.cardDetailsView->isShow) PressControl(scene, kDetailsClose);
  return true;
}

// One claim of the free gem reward; false once none is left or the press did nothing.
bool GemErrands::ClaimFree(engine::Scene& scene, GameManager& game) {
  const FreeAdsTimer* counter = game.freeAdsTimer;
  if (!counter || counter->freeAdsNumber < 1) return false;
  const int before = counter->freeAdsNumber;
  return PressControl(scene, kClaimFree) && counter->freeAdsNumber < before;
}

// One press of the card errands; false once there is nothing more to draw or level up.
bool GemErrands::Spend(engine::Scene& scene, GameManager& game, const UIManager& screens) {
  // Each press lets the screens it opens or closes settle before the next.
  if (settle_ > 0) {
    --settle_;
    return true;
  }
  settle_ = kSettleFrames;
  const UIManager& ui = screens;
  DataManager& data = *game.dataManager;
  // A result or details screen on show is dealt with first; one that is leaving is waited for.
  const CardOpenListView& results = *ui.cardOpenListView;
  if (results.IsShowing() || results.isShow) {
    if (results.IsShowing() && results.isShow) PressControl(scene, kResultsClose);
    return true;
  }
  if (ui.cardDetailsView->isShow) {
    const bool levelUp = CanLevelUp(data, static_cast<size_t>(ui.cardDetailsView->cardIndex));
    PressControl(scene, levelUp ? kLevelUp : kDetailsClose);
    return true;
  }
  // A press the page does not take yet (a screen above it still leaving) is tried again.
  for (size_t card = 0; card < data.cardDataCollection().size(); ++card) {
    if (!CanLevelUp(data, card)) continue;
    PressControl(scene, kCardTile + std::to_string(card));
    return true;
  }
  if (data.gems() < card_draw::kX1.gems) return false;
  const int before = data.gems();
  if (!PressControl(scene, kDrawOne)) return true;
  if (data.gems() >= before) return false;
  gemsSpent_ += before - data.gems();
  return true;
}

}  // namespace app
