/*
 * Switches the home screens from the bottom tab bar and applies the tutorial's locks to its
 * buttons. A press clicks and then takes the same path as a silent opening: CanOpen decides, the
 * tutorial is told where the tab matters to it, and Open moves the highlight, the screens and the
 * title. What each tab shows is held in one constant table, so the screens follow from its row.
 * The locks change only the buttons, not the tab that is open.
 */
#include "ui/home/BottomView.h"

#include "battle/GameManager.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/cards/CardCollectionView.h"
#include "ui/common/AudioManager.h"
#include "ui/common/Feedback.h"
#include "ui/common/UIManager.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"
#include "ui/home/TopView.h"
#include "ui/settings/SettingView.h"
#include "ui/shop/ShopView.h"
#include "ui/upgrade/UpgradeView.h"

// What opening a tab does to each home screen: refresh it and show it, or hide it (some
// hidden screens are refreshed too, so that they are current when opened next).
struct TabPages {
  enum class Page { Hide, InitHide, Show, InitShow };
  // The table rows fill these fields by position, so moving one here means moving its column in
  // every row.
  Page home, upgrade, cardCollection, dailyTask, setting, shop;
  const char* title;
};

namespace {

using Page = TabPages::Page;
using enum TabPages::Page;

// The refresh comes before the show or hide, so a view starts its fade with current content. A
// missing view is skipped.
void Apply(BaseView* view, Page page) {
  if (!view) return;
  if (page == Page::InitHide || page == Page::InitShow) view->InitView();
  if (page == Page::Show || page == Page::InitShow) view->ShowView();
  else view->HideView();
}

// One row per tab, one column per screen (home, upgrade, cards, daily tasks, settings, shop).
// clang-format off
constexpr TabPages kBattlePages{ InitShow, InitHide, InitHide, Show, Hide,     Hide,     "Battle"};
// Read across: the upgrade screen is refreshed and shown, the other five are hidden without a
// refresh, and the title becomes Upgrade.
constexpr TabPages kUpgradePages{Hide,     InitShow, Hide,     Hide, Hide,     Hide,     "Upgrade"};
constexpr TabPages kCardPages{   Hide,     Hide,     InitShow, Hide, Hide,     Hide,     "Card"};
constexpr TabPages kSettingPages{Hide,     Hide,     Hide,     Hide, InitShow, Hide,     "Setting"};
constexpr TabPages kShopPages{   Hide,     Hide,     Hide,     Hide, Hide,     InitShow, "Shop"};
// clang-format on

}  // namespace

void BottomView::InitView() {
  // Battle is opened before the starting pattern is applied, so the locks set on the next line
  // cannot refuse it. If Battle is already the current tab, only the pattern takes effect.
  ShowBattleNoSound();
  ShowTutorialTabs(tutorial::StartTabs(*context->data));
}

bool BottomView::CanOpen(TAB_STATE tab, const BottomTabItem* item) const {
  // Refuses the tab that is already open, one whose button is still sliding, and a locked one. A
  // missing button does not stop its screens from opening.
  return currentTab != tab && !(item && (item->isSliding || item->isLock));
}

// Callers ask CanOpen first, as nothing is refused here.
void BottomView::Open(TAB_STATE tab, BottomTabItem* item, const TabPages& pages) {
  currentTab = tab;
  for (BottomTabItem* each : {settingTab, upgradeTab, battleTab, cardTab, storeTab}) {
    if (!each) continue;
    // With a null item no button matches, so all those present go to their normal state while the
    // screens still switch.
    if (each == item) each->HighlightState();
    else each->NormalState();
  }
  const UIManager& ui = context->screens;
  Apply(ui.homeView, pages.home);
  Apply(ui.upgradeView, pages.upgrade);
  Apply(ui.cardCollectionView, pages.cardCollection);
  Apply(ui.dailyTaskView, pages.dailyTask);
  Apply(ui.settingView, pages.setting);
  Apply(ui.shopView, pages.shop);
  // The top view is required here, while Apply skips any other screen that is missing.
  ui.topView->SetTitle(pages.title);
}

// The tutorial moves on when the tab it points at is opened.
void BottomView::AdvanceTutorialAt(TutorialEvent opened, BottomTabItem* item) {
  // Sent at each accepted opening of the Battle or Upgrade tab; Follow decides whether it matters,
  // and only the arrow part of its answer is used here.
  const TutorialTurn turn = tutorial::Follow(*context->data, opened);
  if (turn.hideArrow && item) item->HideArrow();
}

void BottomView::ShowBattleNoSound() {
  // The check comes before the tutorial event, so a refused press does not move the tutorial on.
  if (!CanOpen(TAB_STATE::BATTLE, battleTab)) return;
  AdvanceTutorialAt(TutorialEvent::BattleTabOpened, battleTab);
  Open(TAB_STATE::BATTLE, battleTab, kBattlePages);
}

void BottomView::ShowUpgradeNoSound() {
  if (!CanOpen(TAB_STATE::UPGRADE, upgradeTab)) return;
  AdvanceTutorialAt(TutorialEvent::UpgradeTabOpened, upgradeTab);
  Open(TAB_STATE::UPGRADE, upgradeTab, kUpgradePages);
}

void BottomView::ShowCardCollectionNoSound() {
  // Cards, settings and shop report no tutorial event when they open.
  if (CanOpen(TAB_STATE::CARD_COLLECTION, cardTab)) Open(TAB_STATE::CARD_COLLECTION, cardTab, kCardPages);
}

void BottomView::ShowSettingNoSound() {
  if (CanOpen(TAB_STATE::SETTING, settingTab)) Open(TAB_STATE::SETTING, settingTab, kSettingPages);
}

void BottomView::ShowShopNoSound() {
  if (CanOpen(TAB_STATE::SHOP, storeTab)) Open(TAB_STATE::SHOP, storeTab, kShopPages);
}

// The tab buttons click even when the switch is refused; a locked tab shakes its head.
void BottomView::ShowBattle() {
  Pressed(battleTab);
  ShowBattleNoSound();
}
void BottomView::ShowUpgrade() {
  Pressed(upgradeTab);
  ShowUpgradeNoSound();
}
void BottomView::ShowCardCollection() {
  Pressed(cardTab);
  ShowCardCollectionNoSound();
}
void BottomView::ShowSetting() {
  Pressed(settingTab);
  ShowSettingNoSound();
}
void BottomView::ShowShop() {
  Pressed(storeTab);
  ShowShopNoSound();
}

void BottomView::Pressed(BottomTabItem* tab) {
  PlaySound(&AudioManager::PlayBtnDown);
  // Only a lock earns the shake; pressing the open tab or one still sliding just clicks.
  if (tab && tab->isLock) Feedback::Of(*tab).Refuse();
}

// A pattern locks and unlocks every tab and may show one tab's arrow; it hides none.
void BottomView::ApplyLocks(const TutorialTabLocks& locks) {
  auto apply = [](BottomTabItem* tab, bool locked) {
    if (!tab) return;
    if (locked) tab->Lock();
    else tab->UnLock();
  };
  // Locking the open tab leaves its screen up, since neither currentTab nor the pages are touched.
  apply(settingTab, locks.setting);
  apply(upgradeTab, locks.upgrade);
  apply(battleTab, locks.battle);
  apply(cardTab, locks.card);
  apply(storeTab, locks.store);
  if (!locks.arrow) return;
  // The arrow's value is used as an index, so this order must match its numbering: 0 picks
  // settingTab, 2 picks battleTab.
  BottomTabItem* const tabs[] = {settingTab, upgradeTab, battleTab, cardTab, storeTab};
  if (BottomTabItem* tab = tabs[static_cast<size_t>(*locks.arrow)]) tab->ShowArrow();
}

// Each step sets all five locks, so none from an earlier step is left over.
void BottomView::TutorialStep1() { ApplyLocks(tutorial::LocksOf(TutorialTabs::Step1)); }
void BottomView::TutorialStep2() { ApplyLocks(tutorial::LocksOf(TutorialTabs::Step2)); }
void BottomView::TutorialStep3() { ApplyLocks(tutorial::LocksOf(TutorialTabs::Step3)); }
void BottomView::TutorialStep4() { ApplyLocks(tutorial::LocksOf(TutorialTabs::Step4)); }

void BottomView::ShowTutorialTabs(TutorialTabs tabs) {
  // A new pattern needs its own case, as a value without one changes nothing.
  switch (tabs) {
    case TutorialTabs::Step1: TutorialStep1(); break;
    case TutorialTabs::Step2: TutorialStep2(); break;
    case TutorialTabs::Step3: TutorialStep3(); break;
    case TutorialTabs::Step4: TutorialStep4(); break;
  }
}
