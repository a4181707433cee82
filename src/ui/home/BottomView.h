#pragma once

#include "progress/Tutorial.h"
#include "ui/common/BaseView.h"

class BottomTabItem;
struct TabPages;

// The bottom tab bar that switches between the five home screens.
class BottomView final : public BaseView {
 public:
  enum class TAB_STATE { NONE = 0, BATTLE = 1, UPGRADE = 2, CARD_COLLECTION = 3, SETTING = 4, SHOP = 5 };

  BottomTabItem* settingTab = nullptr;
  BottomTabItem* upgradeTab = nullptr;
  BottomTabItem* battleTab = nullptr;
  BottomTabItem* cardTab = nullptr;
  BottomTabItem* storeTab = nullptr;
  TAB_STATE currentTab = TAB_STATE::NONE;

  void InitView() override;

  // The five tab buttons: a click, then the switch.
  void ShowBattle();
  void ShowUpgrade();
  void ShowCardCollection();
  void ShowSetting();
  void ShowShop();

  void ShowBattleNoSound();
  void ShowUpgradeNoSound();
  void ShowCardCollectionNoSound();
  void ShowSettingNoSound();
  void ShowShopNoSound();

  // The tutorial's lock patterns of the tabs.
  void TutorialStep1();
  void TutorialStep2();
  void TutorialStep3();
  void TutorialStep4();
  void ShowTutorialTabs(TutorialTabs tabs);

 private:
  // A tab that is open already, sliding or locked is refused.
  bool CanOpen(TAB_STATE tab, const BottomTabItem* item) const;
  void Open(TAB_STATE tab, BottomTabItem* item, const TabPages& pages);
  // Tells the tutorial that the tab `item` was opened.
  void AdvanceTutorialAt(TutorialEvent opened, BottomTabItem* item);
  // Clicks, and shakes the tab when it is locked.
  void Pressed(BottomTabItem* tab);
  void ApplyLocks(const TutorialTabLocks& locks);
};
