/*
 * Plays the game from the loading screen through home, battle and payout on a headless backend,
 * and checks the state, the screens and the saved progress at each stop. A battle test launches to
 * home, starts the battle and usually decides it by damaging a tower: index 0 is the player's
 * base, index 1 the enemy's. What follows a decision runs on game time, so tests step frames
 * before they look. The last tests turn to payment callbacks, separate clocks for two scenes and
 * the stored user id.
 */
#include <ctime>

#include "battle/Common.h"
#include "battle/LoadingView.h"
#include "battle/PoolManager.h"
#include "battle/TowerController.h"
#include "battle/UnitController.h"
#include "battle/WaveManager.h"
#include "monetisation/DepositCredit.h"
#include "monetisation/DepositOrders.h"
#include "monetisation/DepositSteps.h"
#include "monetisation/FunctionDefine.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"
#include "util/ServerTimeTool.h"

using State = GameManager::GAME_STATE;

class GameFlow : public GameFixture {
 protected:
  // Holds only during a battle: the list gets its two towers when one starts and is emptied after
  // the return home, and the index is not checked.
  TowerController& Tower(int index) { return *game().poolManager->towerList[static_cast<size_t>(index)].get(); }
  void StartBattle() { screens().homeView->GoBattle(); }
};

TEST_F(GameFlow, TheLoadingScreenOpensTheGameOnceAtItsTimeAndFadesAQuarterSecondLater) {
  // Set before Launch, so the loading screen starts with it.
  settings.loadingView.timeLoading = 2.0f;
  Launch();
  LoadingView& loading = main().loadingView();
  int openedAt = -1;
  // Runs until the screen hides itself, with 200 frames as a stop if it never does. openedAt keeps
  // the first frame on which the game was open.
  for (int frame = 1; frame <= 200 && loading.gameObject().activeSelf(); ++frame) {
    Frames(1);
    if (openedAt < 0 && loading.opened()) openedAt = frame;
  }
  // Frame times are summed as the loading screen does; 2 s is reached on frame 120 or 121.
  EXPECT_GE(openedAt, 120);
  EXPECT_LE(openedAt, 121);
  EXPECT_EQ(game().currentGameState, State::HOME);
  EXPECT_FALSE(loading.gameObject().activeSelf());
  // The loop ended when the fade did, so the time now is the opening plus the fade, give or take
  // two frames: opened on frame 120, that is 2 s plus kFadeSeconds.
  EXPECT_NEAR(scene().time().time(), openedAt / 60.0 + LoadingView::kFadeSeconds, 2.0 / 60);
}

TEST_F(GameFlow, HomeShowsTheTopBarTabsAndDailyPanelWithTheMapOfTheEnemyAge) {
  // Stored before the launch that reads it. Stages count from 0, so 2 is the third entry of
  // stageConfig.
  store().SetInt(assets.gameConfig.enemyStageDataTag, 2);
  LaunchToHome();
  EXPECT_EQ(game().currentGameState, State::HOME);
  EXPECT_EQ(screens().bottomView->currentTab, BottomView::TAB_STATE::BATTLE);
  EXPECT_TRUE(screens().dailyTaskView->isShow);
  ASSERT_TRUE(game().poolManager->mapObj);
  EXPECT_EQ(game().poolManager->mapObj->name(), assets.stageConfig[2].MapPrefab.name);
  EXPECT_TRUE(screens().bottomView->upgradeTab->isLock) << "a new player's tabs are locked";
  EXPECT_FALSE(screens().bottomView->battleTab->isLock);
}

TEST_F(GameFlow, ABattleBuildsBothBasesJustOutsideTheScreenEdges) {
  LaunchToHome();
  StartBattle();
  EXPECT_EQ(game().currentGameState, State::IN_BATTLE);
  ASSERT_EQ(game().poolManager->towerList.size(), 2u);
  engine::Camera& camera = *scene().mainCamera();
  // Viewport x runs from 0 at the left edge to 1 at the right, so the expected places follow the
  // camera instead of being fixed numbers.
  engine::Vec3 left = camera.ViewportToWorldPoint({0, 0.5f, 0});
  engine::Vec3 right = camera.ViewportToWorldPoint({1, 0.5f, 0});
  TowerController& own = Tower(0);
  TowerController& enemy = Tower(1);
  EXPECT_NEAR(own.transform().position().x, left.x - 0.25f, 1e-4);
  EXPECT_NEAR(enemy.transform().position().x, right.x + 0.25f, 1e-4);
  EXPECT_EQ(own.transform().position().z, 0);
  EXPECT_EQ(own.currentUnitType, BaseController::UNIT_TYPE::TOWER_WARRIOR);
  EXPECT_EQ(enemy.currentUnitType, BaseController::UNIT_TYPE::TOWER_ENEMY);
  // The negative x scale mirrors the base, so it faces the player's.
  EXPECT_EQ(enemy.transform().localScale().x, -1);
  EXPECT_EQ(enemy.baseCollider->gameObject().tag(), "Base_Enemy");
  EXPECT_FLOAT_EQ(enemy.Hp, assets.stageConfig[0].enemyBaseHealth);
  EXPECT_FLOAT_EQ(own.Hp, data().GetBaseHealthValue());
  // Units start from the bases' own spawn points, so these must be taken over after the bases have
  // been placed.
  EXPECT_EQ(game().unitSpawnPoint, own.spawnPoint->position());
  EXPECT_EQ(game().waveManager->enemySpawnPoint, enemy.spawnPoint->position());
  EXPECT_EQ(session().food(), assets.stageConfig[0].unitData[0].foodGenerator - 3);
  EXPECT_EQ(data().tutorialStep(), 1) << "the first battle advances the tutorial";
}

TEST_F(GameFlow, SpawnedUnitsAppearNearTheSpawnPointAndCountForTheSpawnTask) {
  LaunchToHome();
  StartBattle();
  const DailyTask& task = data().ActiveDailyTask();
  ASSERT_EQ(task.taskID, 0) << "the first task of the first age sends slot 0";
  // Twenty spawns sample the offset, which may lie anywhere from 0 to 0.5 on each axis, up and to
  // the right of the spawn point.
  for (int i = 0; i < 20; ++i) game().SpawnUnits(0);
  ASSERT_EQ(game().poolManager->warriorList.size(), 20u);
  for (auto& ref : game().poolManager->warriorList) {
    engine::Vec3 offset = ref->transform().position() - game().unitSpawnPoint;
    EXPECT_GE(offset.x, 0);
    EXPECT_LE(offset.x, 0.5f);
    EXPECT_GE(offset.y, 0);
    EXPECT_LE(offset.y, 0.5f);
    EXPECT_EQ(ref->currentUnitType, BaseController::UNIT_TYPE::WARRIOR);
    EXPECT_EQ(ref->gameObject().layer(), scene().layers().NameToLayer("Warrior"));
  }
  // Progress stops at the task's total: with a total of 10, twenty units would still read 10.
  EXPECT_EQ(task.GetTaskProgress(), std::min(20, task.taskTotal));
  game().SpawnUnits(1);
  EXPECT_EQ(task.GetTaskProgress(), std::min(20, task.taskTotal)) << "another slot's units do not count";
}

TEST_F(GameFlow, ABattleEndedWithNoCoinsCaptionsItsOutcomeAndGoesHomeUnpaid) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    LaunchToHome();
    StartBattle();
    // Win is called directly because felling the enemy base would drop a coin and lead to the
    // payout instead. Losing one's own base drops none, so plain damage serves for that round.
    if (won) game().Win();  // decided with no coin dropped
    else Tower(0).Damage(1e9f);
    EXPECT_EQ(game().currentGameState, won ? State::WIN : State::LOSE);
    const engine::Text& caption = *screens().battleView->outcomeTxt;
    EXPECT_TRUE(caption.gameObject().activeInHierarchy());
    EXPECT_EQ(caption.text(), won ? "Victory!" : "Defeat");
    Seconds(GameManager::kOutcomeCaptionSeconds + 0.05);
    EXPECT_EQ(game().currentGameState, State::HOME);
    EXPECT_FALSE(screens().battleRewardView->isShow) << "nothing to pay, no payout screen";
    // True of the won round too: a win with no coins does not advance the stage.
    EXPECT_EQ(data().enemyStage(), 0);
    // Long enough for a payout that came late to show itself.
    Seconds(3);
    EXPECT_EQ(session().coinInGame(), 0);
    EXPECT_EQ(data().coinCache(), 0);
    EXPECT_TRUE(game().poolManager->towerList.empty());
    // The second round must start from a fresh player, with the tutorial and the stage back at
    // their beginnings.
    NewPlayer();
  }
}

TEST_F(GameFlow, AWinWhoseOnlyCoinIsStillFlyingPaysItAndAdvancesTheStage) {
  LaunchToHome();
  StartBattle();
  Tower(1).Damage(1e9f);  // the felling hit drops the battle's first coin
  ASSERT_EQ(session().coinInGame(), 0) << "the coin is still in the air";
  // The choice between caption and payout must count coins in flight: coinInGame is still 0 here,
  // yet this battle is going to pay.
  EXPECT_FALSE(screens().battleView->outcomePanel->activeSelf()) << "no empty-handed caption";
  // By the end of this delay the coin has landed, so the payout screen shows it in its sum.
  Seconds(GameManager::kBattleEndDelay + 0.1);
  ASSERT_TRUE(screens().battleRewardView->isShow);
  const int coin = assets.stageConfig[0].earnCoinDamageToTower;
  EXPECT_EQ(session().coinInGame(), coin);
  EXPECT_EQ(screens().battleRewardView->rewardTxt->text(), Common::ConvertPrice(coin));
  EXPECT_EQ(data().enemyStage(), 1);
  screens().battleRewardView->Close();
  EXPECT_EQ(data().coinCache(), coin);
}

TEST_F(GameFlow, AWinWithCoinsShowsTheRewardAfterASecondAndAdvancesTheStageOnce) {
  LaunchToHome();
  // Moves the daily chain off its first position; otherwise the check for 0 after the win would
  // prove nothing.
  data().NextDailyTask();
  data().NextDailyTask();
  StartBattle();
  CollectCoins(1500);
  TowerController& enemy = Tower(1);
  enemy.Damage(1e9f);
  enemy.Damage(10);  // a ruin hit again wins nothing more but its coin
  EXPECT_EQ(game().currentGameState, State::WIN);
  // 0.9 s and then 0.2 s more bracket the one-second delay: not yet shown at 0.9, shown at 1.1.
  Seconds(0.9);
  EXPECT_FALSE(screens().battleRewardView->isShow);
  Seconds(0.2);
  EXPECT_TRUE(screens().battleRewardView->isShow);
  // The ruin was hit a second time, yet the stage moved by one, not two.
  EXPECT_EQ(data().enemyStage(), 1);
  EXPECT_EQ(data().currentDailyTaskProgress(), 0) << "a win restarts the daily chain";
  const int paid = 1500 + 2 * assets.stageConfig[0].earnCoinDamageToTower;  // both hits' coins have landed
  EXPECT_EQ(session().coinInGame(), paid);
  EXPECT_EQ(screens().battleRewardView->rewardTxt->text(), Common::ConvertPrice(paid));

  screens().battleRewardView->Close();
  // Closing the screen is what pays the battle's coins into the saved balance.
  EXPECT_EQ(data().coinCache(), paid);
  EXPECT_EQ(game().currentGameState, State::HOME);
  Frames(1);
  EXPECT_TRUE(game().poolManager->towerList.empty());
  EXPECT_EQ(game().poolManager->mapObj->name(), assets.stageConfig[1].MapPrefab.name);
}

TEST_F(GameFlow, ALossPaysThroughTheSameScreenButKeepsTheStageAndTheChain) {
  LaunchToHome();
  data().NextDailyTask();
  data().NextDailyTask();
  // Noted before the battle, so the test can show that a loss, unlike a win, leaves the chain
  // where it was.
  const int position = data().currentDailyTaskProgress();
  ASSERT_NE(position, 0);
  StartBattle();
  CollectCoins(200);
  Tower(0).Damage(1e9f);
  EXPECT_EQ(game().currentGameState, State::LOSE);
  Seconds(1.1);
  EXPECT_TRUE(screens().battleRewardView->isShow);
  EXPECT_EQ(data().enemyStage(), 0);
  EXPECT_EQ(data().currentDailyTaskProgress(), position);
  // Watching the ad pays double: 200 collected become 400.
  screens().battleRewardView->WatchAds();
  EXPECT_EQ(data().coinCache(), 400);
}

TEST_F(GameFlow, LosingTheFirstBattleWithAUnitSentOpensTheUpgradeTab) {
  LaunchToHome();
  StartBattle();
  // Starting the battle had moved the tutorial to step 1, so this makes it 2. Only the upgrade tab
  // opens, with an arrow on it; settings stays locked.
  data().NextTutorial();  // a unit was sent: step 2
  Tower(0).Damage(1e9f);
  BottomView& bar = *screens().bottomView;
  EXPECT_FALSE(bar.upgradeTab->isLock);
  EXPECT_TRUE(bar.settingTab->isLock);
  EXPECT_TRUE(bar.upgradeTab->arrowObj->activeSelf());
}

TEST_F(GameFlow, PausingStopsGameTimeAndTheWinSequenceWithIt) {
  LaunchToHome();
  StartBattle();
  // Coins make this a win that pays, so there is a payout screen to wait for.
  CollectCoins(10);
  Tower(1).Damage(1e9f);
  game().PauseGame();
  // Frames go on for three times the delay, but game time stands still, so the sequence waits.
  // After the game resumes, the delay has still to run.
  Seconds(3);
  EXPECT_FALSE(screens().battleRewardView->isShow);
  game().ReumeGame();
  Seconds(1.1);
  EXPECT_TRUE(screens().battleRewardView->isShow);
}

TEST_F(GameFlow, TheGKeyAddsAThousandGemsOnlyWithDevelopmentKeys) {
  for (bool devKeys : {true, false}) {
    // Changed before the launch, so each round's scene is created with its own value.
    settings.devKeys = devKeys;
    LaunchToHome();
    int before = data().gems();
    scene().input().PressKey(engine::Key::G);
    // The key is held over one frame, as the game looks at its input while a frame runs.
    Frames(1);
    scene().input().ReleaseKey(engine::Key::G);
    EXPECT_EQ(data().gems() - before, devKeys ? 1000 : 0);
    Restart();
  }
  // A "g" typed into a text field (the card dialog's name) is the field's.
  settings.devKeys = true;
  LaunchToHome();
  // The way to a text field: buying opens the choice of channels, the card channel opens the card
  // dialog, and a click on the first-name field gives it the keyboard.
  game().BuyProduct(1);
  Seconds(0.2);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/DepositInfoUI/No_Main/Info/Channels/credit_card")));
  Frames(1);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/CreditCardUI/No_Main/ScrollView/Content/InputField_First")));
  const int before = data().gems();
  // A real keystroke arrives both as a key press and as text, so both are sent; with development
  // keys on, only the focused field keeps the gems from being added.
  scene().input().PressKey(engine::Key::G);
  scene().input().TypeText("g");
  Frames(1);
  EXPECT_EQ(data().gems(), before);
}

TEST_F(GameFlow, RefreshMapWithNoMapOnlyCreatesTheNewOne) {
  LaunchToHome();
  scene().Destroy(*game().poolManager->mapObj);
  // The frame lets the destruction finish, so RefreshMap meets a map that is already gone.
  Frames(1);
  game().RefreshMap();
  Frames(1);
  int maps = 0;
  // The comparison adds 1 for each root with the map's name, so a second map would give 2.
  for (engine::GameObject* root : scene().Roots()) maps += root->name() == assets.stageConfig[0].MapPrefab.name;
  EXPECT_EQ(maps, 1);
}

TEST_F(GameFlow, ARepeatedStartLeavesOneSubscriptionOfEachChargeCallback) {
  LaunchToHome();
  FunctionDefine& hub = *FunctionDefine::Instance(scene());
  // The launch has already run Start once. If the second run subscribed again, one success would
  // be handled twice.
  game().gameObject().GetComponent<DepositCredit>()->Start();
  EXPECT_EQ(hub.chargeSuccessCallBackParams1.SubscriberCount(), 1u);
  EXPECT_EQ(hub.chargeFailCallBackParams1.SubscriberCount(), 1u);
  // A success adds gems only inside the credit of an order, once.
  DepositOrders& orders = *game().depositOrders;
  // Takes an order through its stages in turn: recorded as intended, marked as launched with the
  // other side's id, then credited. The credit finds the product through the order's id.
  auto pay = [&](const std::string& id, int product) {
    DepositChargeData charge;
    charge.app_order_id = id;
    charge.charge_id = product;
    orders.Intend(charge, true);
    orders.Launched(id, "PC" + id);
    CreditPaidOrder(main().context().payments, {id, ""}, {});
  };
  pay("a", 3);
  EXPECT_EQ(data().gems(), 2000);
  pay("b", 8);
  EXPECT_EQ(data().gems(), 2000) << "an unknown product grants nothing";
  // Order "a" has already been credited, so the same answer again must leave 2000, not make it
  // 4000.
  CreditPaidOrder(main().context().payments, {"a", ""}, {});
  ChargeMallResponse::Commodity product;
  product.id = 3;
  hub.OnChargeSucc(product);
  EXPECT_EQ(data().gems(), 2000) << "nor does a second answer, or a success that names no order";
}

TEST_F(GameFlow, TwoScenesInOneProcessKeepGameClocksOfTheirOwn) {
  LaunchToHome();
  const ServerTimeTool& first = main().serverTime();
  const double unixNow = static_cast<double>(std::time(nullptr));
  // A wide margin, as this only shows that the clock was set from the device's time and does not
  // measure its rate.
  EXPECT_NEAR(first.ServerTimeSpanSeconds(), unixNow, 60) << "set from the device's time at creation";

  // Declared before the store and the scene that use it, so it is destroyed after both.
  TempDir otherDir;
  std::unique_ptr<engine::PlayerPrefs> otherPrefs = engine::PlayerPrefs::Open(otherDir / "prefs.db").prefs;
  MainScene other(assets, settings, *otherPrefs, 11);
  const ServerTimeTool& second = other.serverTime();
  ASSERT_NE(&first, &second);
  const double firstBefore = first.ServerTimeSpanSeconds();
  const double secondBefore = second.ServerTimeSpanSeconds();

  // Runs only the second scene's loop: 600 frames at 1/60 s move its clock by 10 s while the
  // fixture's scene gets no frames at all.
  backend.RunFrames(other.loop(), 600);
  EXPECT_NEAR(second.ServerTimeSpanSeconds() - secondBefore, 600 * backend.frameSeconds(), 1e-6);
  EXPECT_EQ(first.ServerTimeSpanSeconds(), firstBefore) << "the other scene's time moves only its own clock";

  // Now the other way round: the fixture's loop runs for 5 s, and the second clock must stay at
  // the 10 s it had gained.
  Seconds(5);
  EXPECT_NEAR(first.ServerTimeSpanSeconds() - firstBefore, 5, 0.05);
  EXPECT_NEAR(second.ServerTimeSpanSeconds() - secondBefore, 600 * backend.frameSeconds(), 1e-6);
}

TEST_F(GameFlow, TheUserIdIsDrawnOnceAndKept) {
  LaunchToHome();
  int id = FunctionDefine::Instance(scene())->userId;
  EXPECT_GE(id, 10000);
  // The upper bound is left out, so 49999 is the largest id.
  EXPECT_LT(id, 50000);
  EXPECT_EQ(store().GetInt(FunctionDefine::kUserIdKey), id);
  // The scene that drew the id is gone after this, so an equal id in the next one must come from
  // the store.
  Restart();
  LaunchToHome(99);
  EXPECT_EQ(FunctionDefine::Instance(scene())->userId, id);
}
