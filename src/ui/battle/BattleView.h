#pragma once

#include <string>
#include <vector>

#include "battle/BattleSession.h"
#include "platform/engine/Math.h"
#include "ui/common/BaseView.h"

class FlyingCoin;
class UnitGameView;

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// The screen over the battlefield. It shows the battle's food as a count and a filling meter,
// offers a button per unlocked unit slot, shows the coins collected, sometimes offers a food
// bonus for gems, announces each enemy wave, and turns every coin the battle drops into a
// small coin that flies along a two-part arc into its counter. The food and the coins
// themselves are the battle session's; the screen shows them and forwards its controls.
class BattleView final : public BaseView {
 public:
  static constexpr int kFoodBonusGems = BattleSession::kFoodBonusGems;

  BattleSession* session = nullptr;
  std::vector<UnitGameView*> unitGameViewArr;
  engine::Text* foodTxt = nullptr;
  engine::Text* coinInGameTxt = nullptr;
  engine::Image* foodProductionProgress = nullptr;
  bool startBattle = false;
  int foodRewardValue = 0;
  engine::Text* foodRewardTxt = nullptr;
  engine::GameObject* foodRewardBtn = nullptr;
  // The question the bonus button asks before any gem is spent: its price and its food.
  engine::GameObject* foodBonusQuestion = nullptr;
  engine::Text* foodBonusQuestionTxt = nullptr;
  engine::GameObject* arrowObj = nullptr;
  engine::Image* wavePanel = nullptr;
  engine::Text* waveTxt = nullptr;
  engine::Color normalWaveColor{0.2f, 0.45f, 0.85f, 1};
  engine::Color finalWaveColor{0.85f, 0.2f, 0.2f, 1};
  std::vector<engine::Vec3> arcPoint;
  engine::Vec3 midlePoint;
  std::string coinPrefab;
  engine::Transform* coinObj = nullptr;
  engine::Transform* targetRoot = nullptr;
  engine::Transform* coinRootPanel = nullptr;
  engine::Transform* coinImage = nullptr;
  float delayGetCoin = 0;
  // The caption of a battle that ended with no coins to pay out, on its panel.
  engine::GameObject* outcomePanel = nullptr;
  engine::Text* outcomeTxt = nullptr;

  // Shows `battle`'s food and coins from now on.
  void Follow(BattleSession& battle);

  void InitView() override;
  void Update() override;

  void UpdateCoinTxt();
  void UpdateFoodTxt();
  void RefreshUnlockUnits();
  void ShowArrow();
  void HideArrow();
  void FadeWavePanel(int waveIndex);
  void SpawnCoin(engine::Vec3 spawnPos, int coinValue);
  // A flying coin reached the counter: it counts, and the counter shows it with a chime.
  void CoinLanded(int coinValue);

  // The battle is decided: its controls take no more presses.
  void EndInput();
  // Shows "Victory!" or "Defeat" over the battlefield.
  void ShowOutcome(bool won);
  // The battle settled its coins: the ones still flying are taken off the screen, either
  // counted (the counter shows them with a chime) or lost.
  void LandCoinsInFlight();
  void DropCoinsInFlight();

  // Bound to the controls.
  void PauseGame();
  // The food bonus button: asks whether to buy, naming the price and the food.
  void AskFoodBonus();
  void CancelFoodBonus();
  // The question's Buy; true when the gems covered it.
  bool WatchAds();
  bool ShowRWVideoAds();
  void ClaimFoodReward();

  static engine::Vec3 WorldToCanvasPosition(const engine::Camera& camera, engine::Vec3 position);
  static engine::Vec3 SampleParabola(engine::Vec3 start, engine::Vec3 end, float height, float t);

 private:
  void OnFoodChanged();
  void OnFoodProduced();
  void ShowFoodBonusTaken();
  // Takes the flying coins off the screen; answers whether there were any.
  bool ClearCoinsInFlight();
};
