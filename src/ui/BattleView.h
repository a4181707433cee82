#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "ui/BaseView.h"

class FlyingCoin;
class UnitGameView;

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// The screen over the battlefield. It makes the battle's food on a timer and shows it as a
// filling meter, offers a button per unlocked unit slot, shows the coins collected, sometimes
// offers a food bonus for gems, announces each enemy wave, and turns every coin the battle
// drops into a small coin that flies along a two-part arc into its counter.
class BattleView final : public BaseView {
 public:
  static constexpr int kFoodBonusGems = 50;

  std::vector<UnitGameView*> unitGameViewArr;
  engine::Text* foodTxt = nullptr;
  engine::Text* coinInGameTxt = nullptr;
  engine::Image* foodProductionProgress = nullptr;
  float currentFoodProductionRate = 0;  // seconds per food
  float foodProductionTimer = 0;
  bool startBattle = false;
  int foodRewardValue = 0;
  engine::Text* foodRewardTxt = nullptr;
  engine::GameObject* foodRewardBtn = nullptr;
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

  void InitView() override;
  void Update() override;

  void UpdateCoinTxt();
  void UpdateFoodTxt();
  void RefreshUnlockUnits();
  void ShowArrow();
  void HideArrow();
  void FadeWavePanel(int waveIndex);
  // Coins dropped once the battle's coins are settled (below) are not made at all.
  void SpawnCoin(engine::Vec3 spawnPos, int coinValue);

  // The battle is decided: its controls take no more presses.
  void EndInput();
  // Shows "Victory!" or "Defeat" over the battlefield.
  void ShowOutcome(bool won);
  // Settles the battle's coins: every coin still flying counts at once, or is taken away
  // uncounted, and no later drop makes a coin.
  void LandCoinsInFlight();
  void DropCoinsInFlight();

  // Bound to the controls.
  void PauseGame();
  // The food bonus; true when the gems covered it.
  bool WatchAds();
  bool ShowRWVideoAds();
  void ClaimFoodReward();

  static engine::Vec3 WorldToCanvasPosition(const engine::Camera& camera, engine::Vec3 position);
  static engine::Vec3 SampleParabola(engine::Vec3 start, engine::Vec3 end, float height, float t);

 private:
  void ProduceFood();
  void SettleCoins(void (FlyingCoin::*settle)());

  bool coinsSettled_ = false;
};
