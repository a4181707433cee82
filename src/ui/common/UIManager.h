/*
 * Gathers plain pointers to the screens so that views can reach one another through the scene's
 * context. It neither creates nor deletes what it points to. The forward declarations are enough
 * for pointers, so including this header does not pull in the screens' own headers.
 */
#pragma once

class BattleRewardView;
class BattleView;
class BottomView;
class CardCollectionView;
class CardDetailsView;
class CardOpenListView;
class DailyTaskView;
class EvolveConfirmView;
class HomeView;
class PauseView;
class SettingView;
class ShopView;
class TopView;
class UpgradeView;

// The registry of the game's screens: one reference to each, set with the scene.
struct UIManager {
  HomeView* homeView = nullptr;
  BottomView* bottomView = nullptr;
  BattleView* battleView = nullptr;
  DailyTaskView* dailyTaskView = nullptr;
  BattleRewardView* battleRewardView = nullptr;
  UpgradeView* upgradeView = nullptr;
  CardCollectionView* cardCollectionView = nullptr;
  TopView* topView = nullptr;
  CardDetailsView* cardDetailsView = nullptr;
  CardOpenListView* cardOpenListView = nullptr;
  ShopView* shopView = nullptr;
  SettingView* settingView = nullptr;
  PauseView* pauseView = nullptr;
  EvolveConfirmView* evolveConfirmView = nullptr;
};
