#pragma once

#include <functional>

#include "battle/BattleContext.h"
#include "battle/BattleEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class BattleSession;
class AdsControl;
class DataManager;
class DepositInfoUI;
class DepositOrders;
class FreeAdsTimer;
class PoolManager;
class WaveManager;

// The coordinator of the game from launch to exit: it brings the game up after the loading
// screen, assembles the home screen, builds and clears the battlefield, sends the player's
// units and runs the win and lose sequences. Its state is the switch every battle routine
// reads: units fight, waves come and food grows only while it is IN_BATTLE.
class GameManager final : public engine::Component {
 public:
  enum class GAME_STATE { HOME = 0, IN_BATTLE = 1, LOSE = 2, WIN = 3 };

  DataManager* dataManager = nullptr;
  PoolManager* poolManager = nullptr;
  WaveManager* waveManager = nullptr;
  // The running battle's food, coins and counters.
  BattleSession* session = nullptr;
  FreeAdsTimer* freeAdsTimer = nullptr;
  // The deposits sent to pay; a payment screen's success credits its order once.
  DepositOrders* depositOrders = nullptr;
  // The deposit dialog that BuyProduct opens, and the ads that follow a battle's payout.
  DepositInfoUI* depositDialog = nullptr;
  AdsControl* ads = nullptr;
  BattleEvents events;
  // The gems a paid deposit has just credited, for the word on screen beside the counter.
  Event<int> depositCredited;
  // The player's sound switch, which units and bases ask before they play.
  std::function<bool()> soundOn = [] { return true; };
  engine::Vec3 unitSpawnPoint;
  GAME_STATE currentGameState = GAME_STATE::HOME;

  // The game manager of `scene`: the first one created there; null without one.
  static GameManager* instance(const engine::Scene& scene);

  // Listening for keys that only a development build offers (G: 1000 gems).
  bool devKeys = false;

  static constexpr int kTargetFrameRate = 60;
  // From the fall of a base to the battle-end screen.
  static constexpr float kBattleEndDelay = 1.0f;
  // How long a battle that dropped no coin shows its outcome before returning home.
  static constexpr float kOutcomeCaptionSeconds = 1.5f;

  void Awake() override;
  void Update() override;

  void LoadGame();
  void ShowHome();
  void LoadMap();
  void RefreshMap();
  // The battle button: a new session (with its food offer), the battle's screens, the bases
  // and the waves.
  void StartBattle();
  void CreateScene();
  void SpawnUnits(int unitIndex);
  // A killed enemy or a hit on the enemy base drops a coin of `value` at `at` for the screen to fly.
  void DropCoin(engine::Vec3 at, int value);
  void Win();
  void Lose();
  engine::Routine WinIE();
  engine::Routine LoseIE();
  void BackToHome();
  void PauseGame();
  void ReumeGame();

  // Opens the deposit dialog for a product; an index without a product sells product 1.
  void BuyProduct(int index);
  // Adds the gems of a deposit product; ids without a product grant nothing.
  void BuySuccesss(int productId);

  // What units, bases and missiles of this battle are handed when they are spawned.
  BattleContext Context();

  bool IsBattleOver() const { return currentGameState == GAME_STATE::WIN || currentGameState == GAME_STATE::LOSE; }

 private:
  // Ends the battle with `outcome` unless a base has already decided it; answers whether it did.
  bool Decide(GAME_STATE outcome);
  engine::Routine BattleEndIE(bool won);
  engine::Routine OutcomeCaptionIE();
  // Stops the running battle's win or lose sequence: it belongs to that battle alone.
  void EndSequence();

  engine::RoutineId endSequence_ = 0;
};

const char* ToString(GameManager::GAME_STATE state);
