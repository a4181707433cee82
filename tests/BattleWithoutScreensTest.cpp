#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "battle/PoolManager.h"
#include "battle/TowerController.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "config/PhysicsLayersConfig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DataManager.h"
#include "scene/ObjectTemplates.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

using State = GameManager::GAME_STATE;

// The battle's managers and the battlefield alone: no screen, no sound, no waves. What the
// battle button does is done by hand, and every rule is read from the session.
class BattleWithoutScreens : public ::testing::Test {
 protected:
  GameAssets assets = ShippedAssets();
  TempDir dir;
  std::unique_ptr<engine::PlayerPrefs> prefs;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  engine::HeadlessBackend backend;
  GameManager* game = nullptr;
  DataManager* data = nullptr;
  BattleSession* session = nullptr;

  // Builds the scene from `assets`; again for a fresh player.
  void Build() {
    loop.reset();
    scene.reset();  // its teardown still writes to the store
    prefs.reset();
    std::filesystem::remove(dir / "prefs.db");
    prefs = engine::PlayerPrefs::Open(dir / "prefs.db").prefs;
    scene = std::make_unique<engine::Scene>(7, prefs.get());
    loop = std::make_unique<engine::FrameLoop>(*scene);
    scene->layers() = MakeLayerTable(assets.physicsLayers);
    scene->AddSystem<engine::Physics2D>(*scene);
    scene->AddSystem<engine::TweenSystem>(*scene);
    RegisterObjectTemplates(scene->templates(), assets);
    scene->Build([&] {
      engine::GameObject& camera = scene->CreateObject("Main Camera");
      camera.SetTag("MainCamera");
      camera.transform().SetPosition(assets.scene.camera.position);
      camera.AddComponent<engine::Camera>().orthographicSize = assets.scene.camera.orthographicSize;
      engine::GameObject& managers = scene->CreateObject("GameManager");
      game = &managers.AddComponent<GameManager>();
      data = &managers.AddComponent<DataManager>();
      auto& pool = managers.AddComponent<PoolManager>();
      auto& waves = managers.AddComponent<WaveManager>();
      session = &managers.AddComponent<BattleSession>();
      waves.waveConfig = assets.waveConfig;
      waves.endAllWaves = true;
      session->game = game;
      session->data = data;
      session->pool = &pool;
      game->dataManager = data;
      game->poolManager = &pool;
      game->waveManager = &waves;
      game->session = session;
      pool.maxUnitsPerSide = assets.scene.poolManager.maxUnitsPerSide;
      pool.poolParent = &scene->CreateObject("Pool").transform();
      data->Configure(assets);
    });
    prefs->SetInt("Tutorial", DataManager::kTutorialFinished);
    data->LoadData();
    game->ShowHome();
  }

  // What the battle button does, less the screens.
  void StartBattle() {
    game->currentGameState = State::IN_BATTLE;
    session->InitData();
    game->CreateScene();
  }

  void Seconds(double seconds) {
    backend.RunFrames(*loop, static_cast<int>(std::ceil(seconds / backend.frameSeconds() - 1e-9)));
  }
  TowerController& EnemyBase() { return *game->poolManager->towerList[1].get(); }
  int Cost(int slot) const { return data->PlayerAge().unitData[static_cast<size_t>(slot)].foodGenerator; }
};

TEST_F(BattleWithoutScreens, TheMeterFeedsTheSendsWhileTheBattleRunsAndStopsWhenABaseFalls) {
  assets.foodProduceConfig.foodProduceLevel[0].produceRate = 0.5f;
  Build();
  StartBattle();
  EXPECT_EQ(session->food(), Cost(0) - 3);
  EXPECT_FLOAT_EQ(session->foodMeter().secondsPerFood(), 2.0f);
  EXPECT_FALSE(session->SendUnit(0)) << "three food short";
  EXPECT_TRUE(game->poolManager->warriorList.empty());

  int changes = 0;
  struct Counter {
    int* changes;
    void Count() { ++*changes; }
  } counter{&changes};
  session->foodChanged.Subscribe(&counter, &Counter::Count);
  Seconds(6.1);
  EXPECT_EQ(session->food(), Cost(0)) << "one food every two seconds";
  EXPECT_EQ(changes, 3);
  ASSERT_TRUE(session->SendUnit(0));
  EXPECT_EQ(session->food(), 0);
  EXPECT_EQ(game->poolManager->warriorList.size(), 1u);
  EXPECT_EQ(session->stats().unitsSent, 1);
  EXPECT_EQ(changes, 4);

  // The side holds only so many units: a full side takes no more and keeps its food.
  session->AddFood(1000);
  while (session->SendUnit(0)) {
  }
  EXPECT_EQ(static_cast<int>(game->poolManager->warriorList.size()), assets.scene.poolManager.maxUnitsPerSide);
  EXPECT_EQ(session->food(), 1000 - (assets.scene.poolManager.maxUnitsPerSide - 1) * Cost(0));

  const int food = session->food();
  EnemyBase().Damage(1e9f);
  ASSERT_EQ(game->currentGameState, State::WIN);
  game->poolManager->warriorList.clear();
  EXPECT_TRUE(session->Affordable(0));
  EXPECT_FALSE(session->SendUnit(0)) << "a decided battle takes no units";
  Seconds(4);
  EXPECT_EQ(session->food(), food) << "and makes no food";
}

TEST_F(BattleWithoutScreens, TheFoodBonusCostsItsGemsAndComesOnceABattle) {
  Build();
  StartBattle();
  data->AddMoreGems(BattleSession::kFoodBonusGems - 1 - data->gems());
  const int food = session->food();
  const int bonus = session->foodOffer().food;
  EXPECT_GT(bonus, 0);
  EXPECT_FALSE(session->BuyFoodBonus()) << "one gem short";
  EXPECT_EQ(data->gems(), BattleSession::kFoodBonusGems - 1);
  EXPECT_EQ(session->food(), food);

  data->AddMoreGems(1 + BattleSession::kFoodBonusGems);
  EXPECT_TRUE(session->BuyFoodBonus());
  EXPECT_EQ(data->gems(), BattleSession::kFoodBonusGems);
  EXPECT_EQ(session->food(), food + bonus);
  EXPECT_FALSE(session->BuyFoodBonus()) << "a second press within the fade";
  EXPECT_FALSE(session->ClaimFoodBonus());
  EXPECT_EQ(data->gems(), BattleSession::kFoodBonusGems);
  EXPECT_EQ(session->food(), food + bonus);

  game->BackToHome();
  StartBattle();
  EXPECT_TRUE(session->ClaimFoodBonus()) << "the next battle has a bonus of its own";
}

// The offer is drawn at every start, in the tutorial too, so that the random sequence the
// battle goes on with is the same either way.
TEST_F(BattleWithoutScreens, TheFoodOfferIsOneOrTwoSecondSlotUnitsAndIsNeverMadeInTheTutorial) {
  Build();
  const auto offersIn = [&](int battles) {
    int offered = 0;
    for (int battle = 0; battle < battles; ++battle) {
      StartBattle();
      const FoodOffer offer = session->foodOffer();
      EXPECT_TRUE(offer.food == Cost(1) || offer.food == 2 * Cost(1)) << offer.food;
      offered += offer.offered;
      game->BackToHome();
    }
    return offered;
  };
  const int offered = offersIn(30);
  EXPECT_GT(offered, 0);
  EXPECT_LT(offered, 30);

  prefs->SetInt("Tutorial", 0);
  data->LoadData();
  EXPECT_EQ(offersIn(30), 0);
}

// The coins a battle drops are owed to the player from the drop on: a base falling while they
// are still in the air does not lose them, and only the payout credits them, once.
TEST_F(BattleWithoutScreens, AWinPaysEveryCoinDroppedBeforeItsEndOnceAndAdvancesTheStage) {
  Build();
  StartBattle();
  game->DropCoin({0, 0, 0}, 30);
  session->LandCoin(30);
  game->DropCoin({0, 0, 0}, 12);  // no screen flies it: it is still in the air at the end
  EnemyBase().Damage(1e9f);       // the felling hit drops its coin too
  const int dropped = session->coins().dropped();
  ASSERT_GT(dropped, 42);
  EXPECT_EQ(session->coinInGame(), 30);
  Seconds(GameManager::kBattleEndDelay + 0.1);
  EXPECT_EQ(session->coinInGame(), dropped) << "the coins in the air counted at the end";
  EXPECT_EQ(data->enemyStage(), 1);
  EnemyBase().Damage(1);  // a late hit on the ruin
  EXPECT_EQ(session->coins().dropped(), dropped + data->EnemyAge().earnCoinDamageToTower);
  EXPECT_EQ(session->coinInGame(), dropped) << "and counts no more";

  EXPECT_EQ(session->Pay(2), 2 * dropped);
  EXPECT_EQ(session->Pay(1), 0) << "the second press pays nothing";
  game->BackToHome();
  EXPECT_EQ(data->coinCache(), 2 * dropped);
  EXPECT_EQ(prefs->GetInt(assets.gameConfig.coinCacheTag), 2 * dropped);
}

TEST_F(BattleWithoutScreens, TheWayABattleEndsDecidesWhatItPays) {
  struct Case {
    const char* name;
    bool coins;  // a coin dropped before the end
    bool won;
    bool leave;   // left through the pause screen instead of falling
    int stage;    // the enemy stage afterwards
    bool payout;  // the battle-end screen's payout follows
  };
  for (const Case c : {Case{"a loss with coins", true, false, false, 0, true},
                       Case{"a win without coins", false, true, false, 0, false},
                       Case{"a loss without coins", false, false, false, 0, false},
                       Case{"leaving with coins in the air", true, false, true, 0, false}}) {
    SCOPED_TRACE(c.name);
    Build();
    StartBattle();
    if (c.coins) game->DropCoin({0, 0, 0}, 25);
    // What the fallen base or the pause screen's Leave calls.
    if (c.leave) game->BackToHome();
    else if (c.won) game->Win();
    else game->Lose();
    const bool droppedNothing = session->PaysNothing();
    EXPECT_EQ(droppedNothing, !c.payout && !c.leave);
    Seconds(GameManager::kOutcomeCaptionSeconds + 0.1);
    EXPECT_EQ(data->enemyStage(), c.stage);
    EXPECT_EQ(session->coinInGame(), c.payout ? 25 : 0);
    EXPECT_EQ(session->coins().forfeited(), c.leave ? 25 : 0);
    EXPECT_EQ(game->currentGameState == State::HOME, !c.payout);
  }
}

}  // namespace
