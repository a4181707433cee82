#pragma once

#include "platform/engine/Component.h"
#include "ui/UIManager.h"

class DataManager;
class GameManager;

// The screens' side of the game's flow. It owns the screen registry and, as the game manager
// raises its events, puts the screens up and down in the order the flow fixes: the home
// screen after loading, a decided battle, its end with the payout, the return home.
class GameScreens final : public engine::Component {
 public:
  UIManager ui;

  // Points the game manager at the registry; call before the screens are built.
  void Register(GameManager& game);
  // Follows the game manager's events; call once every screen is built.
  void Attach(GameManager& game);

 private:
  void OnHomeEntered();
  void OnBattleDecided(bool won);
  void OnBattleEnded(bool won);
  void OnRewardDue();
  void OnOutcomeShown(bool won);
  void OnHomeReturned();

  DataManager* data_ = nullptr;
};
