/*
 * Switches the main screen between its five tabs and opens or locks them as the tutorial goes on.
 * Each method that shows a tab has SwitchTo change the current tab and the highlights, then shows
 * its own view, hides those of the other tabs and sets the title. The battle and upgrade tabs run
 * the tests of SwitchTo first themselves, as they also move the tutorial forward. The TutorialStep
 * methods change locks and arrows but not the current tab.
 */
#include "ui/BottomView.h"

#include "battle/GameManager.h"
#include "progress/DataManager.h"
#include "ui/BottomTabItem.h"
#include "ui/CardCollectionView.h"
#include "ui/DailyTaskView.h"
#include "ui/HomeView.h"
#include "ui/SettingView.h"
#include "ui/ShopView.h"
#include "ui/TopView.h"
#include "ui/UpgradeView.h"

namespace {

void Show(BaseView* view, bool init) {
  if (!view) return;
  if (init) view->InitView();
  view->ShowView();
}

void Hide(BaseView* view, bool init = false) {
  if (!view) return;
  if (init) view->InitView();
  view->HideView();
}

}  // namespace

void BottomView::InitView() {
  ShowBattleNoSound();
  // At step 0 only the battle tab is open; at any other step all five are.
  if (GameManager::instance->dataManager->tutorialStep != 0) TutorialStep4();
  else TutorialStep1();
}

bool BottomView::SwitchTo(TAB_STATE tab, BottomTabItem* item) {
  if (currentTab == tab) return false;
  // A null item passes: the tab then changes and no button is highlighted.
  if (item && (item->isSliding || item->isLock)) return false;
  currentTab = tab;
  // A sliding tab keeps the highlight it had, since both calls ignore it.
  for (BottomTabItem* other : {settingTab, upgradeTab, battleTab, cardTab, storeTab}) {
    if (!other) continue;
    if (other == item) other->HighlightState();
    else other->NormalState();
  }
  return true;
}

void BottomView::ShowBattleNoSound() {
  DataManager& data = *GameManager::instance->dataManager;
  // The same tests as in SwitchTo, made early so that a refused press neither hides the arrow nor
  // moves the tutorial on.
  if (currentTab == TAB_STATE::BATTLE || (battleTab && (battleTab->isSliding || battleTab->isLock))) return;
  if (data.tutorialStep == 4) {
    if (battleTab) battleTab->HideArrow();
    data.NextTutorial();
  }
  SwitchTo(TAB_STATE::BATTLE, battleTab);
  const UIManager& ui = GameManager::instance->uiManager;
  Show(ui.homeView, true);
  // These two are refreshed although they are being hidden; the first InitView of the card view
  // builds its tiles.
  Hide(ui.upgradeView, true);
  Hide(ui.cardCollectionView, true);
  // The daily tasks show together with the home view, without a refresh.
  Show(ui.dailyTaskView, false);
  Hide(ui.settingView);
  Hide(ui.shopView);
  ui.topView->titleTxt = "Battle";
}

void BottomView::ShowUpgradeNoSound() {
  DataManager& data = *GameManager::instance->dataManager;
  if (currentTab == TAB_STATE::UPGRADE || (upgradeTab && (upgradeTab->isSliding || upgradeTab->isLock))) return;
  if (data.tutorialStep == 2) {
    if (upgradeTab) upgradeTab->HideArrow();
    data.NextTutorial();
  }
  SwitchTo(TAB_STATE::UPGRADE, upgradeTab);
  const UIManager& ui = GameManager::instance->uiManager;
  Hide(ui.homeView);
  Show(ui.upgradeView, true);
  Hide(ui.cardCollectionView);
  Hide(ui.dailyTaskView);
  Hide(ui.settingView);
  Hide(ui.shopView);
  ui.topView->titleTxt = "Upgrade";
}

void BottomView::ShowCardCollectionNoSound() {
  if (!SwitchTo(TAB_STATE::CARD_COLLECTION, cardTab)) return;
  const UIManager& ui = GameManager::instance->uiManager;
  Hide(ui.homeView);
  Hide(ui.upgradeView);
  Show(ui.cardCollectionView, true);
  Hide(ui.dailyTaskView);
  Hide(ui.settingView);
  Hide(ui.shopView);
  ui.topView->titleTxt = "Card";
}

void BottomView::ShowSettingNoSound() {
  if (!SwitchTo(TAB_STATE::SETTING, settingTab)) return;
  const UIManager& ui = GameManager::instance->uiManager;
  Hide(ui.homeView);
  Hide(ui.upgradeView);
  Hide(ui.cardCollectionView);
  Hide(ui.dailyTaskView);
  Show(ui.settingView, true);
  Hide(ui.shopView);
  ui.topView->titleTxt = "Setting";
}

void BottomView::ShowShopNoSound() {
  if (!SwitchTo(TAB_STATE::SHOP, storeTab)) return;
  const UIManager& ui = GameManager::instance->uiManager;
  Hide(ui.homeView);
  Hide(ui.upgradeView);
  Hide(ui.cardCollectionView);
  Hide(ui.dailyTaskView);
  Hide(ui.settingView);
  Show(ui.shopView, true);
  ui.topView->titleTxt = "Shop";
}

// True locks a tab. The flags run setting, upgrade, battle, card, store, so (true, false, false,
// true, true) leaves upgrade and battle open.
void BottomView::ApplyLocks(bool setting, bool upgrade, bool battle, bool card, bool store) {
  auto apply = [](BottomTabItem* tab, bool locked) {
    if (!tab) return;
    if (locked) tab->Lock();
    else tab->UnLock();
  };
  apply(settingTab, setting);
  apply(upgradeTab, upgrade);
  apply(battleTab, battle);
  apply(cardTab, card);
  apply(storeTab, store);
}

void BottomView::TutorialStep1() { ApplyLocks(true, true, false, true, true); }

void BottomView::TutorialStep2() {
  ApplyLocks(true, false, false, true, true);
  if (upgradeTab) upgradeTab->ShowArrow();
}

void BottomView::TutorialStep3() {
  ApplyLocks(false, false, false, false, false);
  // Opening the battle tab at step 4 takes this arrow away again, in ShowBattleNoSound.
  if (battleTab) battleTab->ShowArrow();
}

void BottomView::TutorialStep4() { ApplyLocks(false, false, false, false, false); }
