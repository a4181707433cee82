#pragma once

#include <vector>

#include "ui/common/BaseView.h"

class BattleSession;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The pause screen: stops the game's time and offers to resume or to give up the battle.
// Giving up a battle that holds coins asks first, since they are not paid.
class PauseView final : public BaseView {
 public:
  BattleSession* session = nullptr;
  std::vector<engine::GameObject*> choice;   // Resume and Leave battle
  engine::GameObject* leavePanel = nullptr;  // the question before coins are given up
  engine::Text* leaveTxt = nullptr;          // how many coins go

  void Start() override { isShow = false; }
  void InitView() override {}
  // Opens on the choice, never on a question left from an earlier pause.
  void ShowView() override;
  void Close();
  // Leaves at once when the battle holds no coins; otherwise asks, counting them.
  void SureBtn();
  // The question's answers: leave and lose the coins, or back to the choice.
  void ConfirmLeave();
  void CancelLeave();
  // Withdraws the screen if it is up or coming up, and lets time run again.
  void Dismiss();
  void BackToHome();

  // The coins leaving now would lose: those collected and those still flying to the counter.
  int CoinsAtStake() const;

 private:
  void ShowQuestion(bool asking);
  void Leave();
};
