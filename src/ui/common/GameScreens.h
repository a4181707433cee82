#pragma once

#include "ui/common/SceneContext.h"

// The screens' side of the game's flow. As the game manager raises its events, it puts the
// screens of the scene's registry up and down in the order the flow fixes: the home screen
// after loading, a battle's start, its decision, its end with the payout, the return home.
class GameScreens final : public ViewComponent {
 public:
  // Follows the game manager's events; call once every screen is built.
  void Attach();

 private:
  void OnHomeEntered();
  void OnBattleStarted();
  void OnBattleDecided(bool won);
  void OnBattleEnded(bool won);
  void OnRewardDue();
  void OnOutcomeShown(bool won);
  void OnHomeReturned();

  UIManager& screens() const { return context->screens; }
};
