/*
 * Plays battles with the scene, the managers and the screens working together, and reads the
 * outcome from the session, the unit lists and the widgets. Waves, food rates, card factors and
 * unit limits go into assets before StartBattle, which builds the battle from them. The tests that
 * wait for waves start with StartBattle(false). Buttons are found by their path under Canvas and
 * pressed with engine::ui::Click, so renaming a scene object breaks these tests. Time moves only
 * when a test runs frames through Seconds, Frames or RunUntil.
 */
#include <cmath>

#include "battle/Effects.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/PauseView.h"
#include "ui/battle/UnitGameView.h"
#include "ui/common/AudioManager.h"
#include "ui/common/UIManager.h"

class BattleFlow : public BattleFixture {
 protected:
  BattleView& battle() { return *screens().battleView; }
  // Gives the name of the clip gameSound played last, or an empty string while there is none, so
  // two readings can be compared without a null check.
  std::string LastSound() {
    const auto& clip = AudioManager::instance(scene())->gameSound->lastPlayed();
    return clip ? clip->name() : "";
  }
};

TEST_F(BattleFlow, WavesSpawnOnTheirOffsetsAndStandStillWhilePaused) {
  WavesConfig first, second, third;
  // The first number of a group is its time in seconds from the start of the wave, the second how
  // many enemies come. So one enemy comes at 3 s and four more at 5 s, not at 8 s. The next wave
  // counts from the last group of this one, which puts its first enemy at 5 + 4 = 9 s.
  first.waves = {{3, 1, 0}, {5, 4, 0}};
  second.waves = {{4, 1, 0}, {4, 1, 0}};  // a group with no delay follows one frame later
  third.waves = {{2, 1, 0}};
  assets.waveConfig = {first, second, third};
  StartBattle(false);
  Base(Side::WARRIOR).currentHp = 1e9f;  // holds out however long the test runs
  auto& enemies = game().poolManager->enemyList;
  // The count is the total in enemyList, not the number of new enemies, and the time limit runs
  // from the call, not from the start of the battle.
  auto spawnedBy = [&](double seconds, size_t count) {
    return RunUntil([&] { return enemies.size() >= count; }, seconds);
  };
  // Offsets are measured from the session's own start stamp, so whatever the scene clock showed
  // before the battle does not matter.
  const double start = session().stats().startedAt;
  ASSERT_TRUE(spawnedBy(4, 1));
  EXPECT_NEAR(scene().time().time() - start, 3, 0.05);
  EXPECT_EQ(battle().waveTxt->text(), "Wave 1");
  ASSERT_TRUE(spawnedBy(3, 5)) << "a group of four comes at once";
  EXPECT_NEAR(scene().time().time() - start, 5, 0.05);

  game().PauseGame();
  // Ten seconds is well past the 4 s left to the next group, so a spawn timer that ignored the
  // pause would show here.
  Seconds(10);
  EXPECT_EQ(enemies.size(), 5u) << "a paused game spawns nothing";
  game().ReumeGame();
  ASSERT_TRUE(spawnedBy(5, 6));
  EXPECT_NEAR(scene().time().time() - start, 9, 4.0 / 60)
      << "the pause is not game time (up to a frame late per group)";
  EXPECT_EQ(battle().waveTxt->text(), "Wave 2");
  Frames(2);
  EXPECT_EQ(enemies.size(), 7u);
  ASSERT_TRUE(spawnedBy(3, 8));
  EXPECT_EQ(battle().waveTxt->text(), "Final Wave");
  // The flag goes up once the last group is out, while its enemies are still on the field.
  EXPECT_TRUE(game().waveManager->endAllWaves);
}

TEST_F(BattleFlow, TheBannerCaptionsAndColoursFollowTheWave) {
  StartBattle();
  const struct {
    int wave;
    const char* caption;
    bool final;
  } cases[] = {{0, "Wave 1", false}, {1, "Wave 2", false}, {2, "Final Wave", true}, {3, "Final Wave", true}};
  for (const auto& c : cases) {
    battle().FadeWavePanel(c.wave);
    EXPECT_EQ(battle().waveTxt->text(), c.caption);
    engine::Color expected = c.final ? battle().finalWaveColor : battle().normalWaveColor;
    // No frame has run since the call, so the banner already has its new colour but still stands
    // at the fade's starting alpha of 0.
    EXPECT_EQ(battle().wavePanel->color(), expected.WithAlpha(0));
  }
  // The four calls came without a frame between them, so 4.2 s covers the whole sequence whichever
  // call's fade is running.
  Seconds(4.2);
  EXPECT_FALSE(battle().wavePanel->gameObject().activeSelf()) << "fade in, hold, fade out, then gone";
}

TEST_F(BattleFlow, FoodComesAtTheProductionIntervalAndTheFirstUnitIsAffordableOnTheThirdFood) {
  // The rate is food per second, so 0.5 gives an interval of 1 / 0.5 = 2 s. The card factor below
  // changes nothing until the player owns the card.
  assets.foodProduceConfig.foodProduceLevel[0].produceRate = 0.5f;
  assets.cardData[2].upgradeFactorDataList[0] = 0.8f;  // food production
  StartBattle();
  const int cost = data().PlayerAge().unitData[0].foodGenerator;
  // The battle starts three food short of the first unit, which is why the third food makes it
  // affordable.
  EXPECT_EQ(session().food(), cost - 3);
  EXPECT_FLOAT_EQ(session().foodMeter().secondsPerFood(), 2.0f);
  UnitGameView& first = *battle().unitGameViewArr[0];
  EXPECT_FALSE(first.isEnable);
  Seconds(1.0);
  // The start of the battle may have used some frames itself, so the fill is compared with the
  // time since the session's stamp rather than with the 1.0 s just waited.
  const double elapsed = scene().time().time() - session().stats().startedAt;
  EXPECT_NEAR(battle().foodProductionProgress->fillAmount(), elapsed / 2, 0.02) << "the meter fills evenly";
  // This brings the total to 6.05 s since the start. The foods are due at 2, 4 and 6 s, and the
  // extra 0.05 s is three frames, one for each food that rounding may make late.
  Seconds(6.05 - elapsed);
  EXPECT_EQ(session().food(), cost);
  EXPECT_TRUE(first.isEnable);

  // With a food card of factor 0.8 the interval is 1.6 s.
  data().NewCard(2);
  // The meter gets its interval when the session is set up, so InitData has to run again before
  // the new card counts.
  session().InitData();
  EXPECT_FLOAT_EQ(session().foodMeter().secondsPerFood(), 1.6f);
}

TEST_F(BattleFlow, AUnitButtonWithTooLittleFoodDoesNothingAndMakesNoSound) {
  StartBattle();
  AudioManager::instance(scene())->gameSound->Stop();
  const std::string before = LastSound();
  // The click itself succeeds although the food is short. The button still takes presses, and the
  // refusal shows only in what stays unchanged.
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/BattleView/UnitButton0")));
  EXPECT_TRUE(game().poolManager->warriorList.empty());
  EXPECT_EQ(LastSound(), before);
  SetFood(100);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/BattleView/UnitButton0")));
  EXPECT_EQ(game().poolManager->warriorList.size(), 1u);
  EXPECT_EQ(session().food(), 100 - data().PlayerAge().unitData[0].foodGenerator);
  EXPECT_EQ(LastSound(), assets.soundConfig.TabButtonDown.name);
}

TEST_F(BattleFlow, EachSideFieldsAtMostItsConfiguredNumberOfUnits) {
  assets.scene.poolManager.maxUnitsPerSide = 3;
  WavesConfig wave;
  // The groups ask for ten enemies in all, five at 1 s and five at 2 s, so the limit of 3 has to
  // cut the first group short and refuse the second entirely.
  wave.waves = {{1, 5, 0}, {2, 5, 0}};
  assets.waveConfig = {wave};
  StartBattle(false);
  SetFood(1000);
  engine::GameObject& send = *scene().Find("Canvas/BattleView/UnitButton0");
  // The food would pay for all five presses, so only the limit can refuse the last two.
  for (int i = 0; i < 5; ++i) engine::ui::Click(send);
  auto& pool = *game().poolManager;
  EXPECT_EQ(pool.warriorList.size(), 3u);
  // A press the full side refuses keeps its food, and the button shows it is not available.
  EXPECT_EQ(session().food(), 1000 - 3 * data().PlayerAge().unitData[0].foodGenerator);
  EXPECT_FALSE(screens().battleView->unitGameViewArr[0]->isEnable);
  Seconds(2.5);
  EXPECT_EQ(pool.enemyList.size(), 3u);
}

TEST_F(BattleFlow, TheFoodBonusAsksBeforeItCostsFiftyGemsAndIsOfferedOnce) {
  StartBattle();
  // Whether a battle offers the bonus is drawn at random, so the button is switched on by hand.
  battle().foodRewardBtn->SetActive(true);
  SetGems(50);
  const int food = session().food();
  auto press = [this](const char* path) {
    return engine::ui::Click(*scene().Find(std::string("Canvas/BattleView/") + path));
  };
  // The button says what it is; its press names the price and the food, and spends nothing.
  EXPECT_EQ(scene().Find("Canvas/BattleView/FoodBonus/Title")->GetComponent<engine::Text>()->text(), "Food bonus");
  ASSERT_TRUE(press("FoodBonus"));
  EXPECT_EQ(data().gems(), 50);
  ASSERT_TRUE(battle().foodBonusQuestion->activeSelf());
  EXPECT_EQ(battle().foodBonusQuestionTxt->text(),
            "Buy " + std::to_string(battle().foodRewardValue) + " food for 50 gems?");
  ASSERT_TRUE(press("FoodBonusQuestion/No"));
  EXPECT_FALSE(battle().foodBonusQuestion->activeSelf());
  EXPECT_EQ(data().gems(), 50);

  SetGems(49);
  ASSERT_TRUE(press("FoodBonus"));
  // With one gem missing the purchase is refused but the question stays open, so Buy can be
  // pressed again below without going through the first button.
  ASSERT_TRUE(press("FoodBonusQuestion/Buy"));
  EXPECT_EQ(session().food(), food);
  EXPECT_EQ(data().gems(), 49);
  EXPECT_TRUE(battle().foodRewardBtn->activeSelf());
  SetGems(50);
  ASSERT_TRUE(press("FoodBonusQuestion/Buy"));
  EXPECT_EQ(data().gems(), 0);
  EXPECT_FALSE(battle().foodBonusQuestion->activeSelf());
  EXPECT_EQ(session().food(), food + battle().foodRewardValue);
  EXPECT_FALSE(battle().foodRewardBtn->activeSelf());
  // The bonus is worth one or two units of the second slot, drawn at random, so either amount is
  // right.
  const int slot1 = data().PlayerAge().unitData[1].foodGenerator;
  EXPECT_TRUE(battle().foodRewardValue == slot1 || battle().foodRewardValue == 2 * slot1);
}

TEST_F(BattleFlow, CoinsOfOneFrameFlyTheirOwnWaysAndEveryBaseHitDropsOne) {
  StartBattle();
  game().DropCoin({0, 0, 0}, 7);
  // arcPoint holds the path of the latest coin only. The copy is needed because the second drop
  // overwrites it.
  const std::vector<engine::Vec3> firstPath = battle().arcPoint;
  const float firstDelay = battle().delayGetCoin;
  game().DropCoin({3, 1, 0}, 9);
  // The path is two halves of ten points each: index 9 ends the first and index 10 begins the
  // second.
  EXPECT_EQ(battle().arcPoint.size(), 20u);
  EXPECT_NE(battle().arcPoint.front(), firstPath.front());
  EXPECT_EQ(battle().arcPoint[9], battle().arcPoint[10]) << "the two halves meet at the middle point";
  EXPECT_GE(firstDelay, 0.75f);
  EXPECT_LE(firstDelay, 1.5f);
  // A coin waits at most 1.5 s and then needs a second to land, so after 2.6 s both are counted: 7
  // + 9 = 16.
  Seconds(2.6);
  EXPECT_EQ(session().coinInGame(), 16);

  assets.stageConfig[0].earnCoinDamageToTower = 5;  // read live from the enemy's age
  // EnemyAge gives a const reference, so the cast writes the value straight into the stage that
  // the running battle reads.
  const_cast<StageConfig&>(data().EnemyAge()).earnCoinDamageToTower = 5;
  // Each hit drops a coin of the configured value whatever its damage, so two hits bring the count
  // to 16 + 2 * 5 = 26.
  Base(Side::ENEMY).Damage(1);
  Base(Side::ENEMY).Damage(1);
  Seconds(2.6);
  EXPECT_EQ(session().coinInGame(), 26);
}

TEST_F(BattleFlow, BloodEffectsComeFromThePoolWhichGrowsToTheMostAliveAtOnce) {
  assets.scene.poolManager.initAmount = 3;
  StartBattle();
  PoolManager& pool = *game().poolManager;
  ASSERT_EQ(pool.bloodVfxPools.size(), 3u);
  std::vector<engine::GameObject*> taken;
  // The first three effects come out of the pool and the last two are made on demand because it is
  // empty by then.
  for (int i = 0; i < 5; ++i) taken.push_back(pool.GetBloodVfx());
  EXPECT_TRUE(pool.bloodVfxPools.empty());
  for (engine::GameObject* effect : taken) {
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform().parent(), nullptr);
  }
  // When their time is up the effects go back to the pool instead of being destroyed. The two
  // extra ones join it as well, so it grows from 3 to 5.
  Seconds(taken[0]->GetComponent<AutoDestroy>()->destroyTime + 0.2);
  EXPECT_EQ(pool.bloodVfxPools.size(), 5u);
  for (auto& idle : pool.bloodVfxPools) EXPECT_FALSE(idle->activeSelf());
  EXPECT_EQ(pool.GetBloodVfx(), taken[0]) << "the oldest returned is used first";
}

TEST_F(BattleFlow, PauseStopsTimeOnceShownAndLeavingPaysNothing) {
  StartBattle();
  PauseView& pause = *screens().pauseView;
  CollectCoins(300);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/BattleView/Pause")));
  // Both calls come before the fade-in has finished and are ignored, so the battle neither ends
  // nor stops.
  pause.SureBtn();
  pause.Close();
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::IN_BATTLE) << "too early: the screen is fading in";
  EXPECT_EQ(scene().time().timeScale(), 1.0f);
  Seconds(0.15);
  EXPECT_EQ(scene().time().timeScale(), 0.0f);
  // The battle holds coins: leaving asks first and counts them, with the ones still flying.
  game().DropCoin({0, 0, 0}, 25);
  // The question adds the 300 coins already collected to the 25 just dropped and still in the air.
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/PauseView/Box/Leave")));
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::IN_BATTLE);
  EXPECT_EQ(scene().time().timeScale(), 0.0f);
  ASSERT_TRUE(pause.leavePanel->activeSelf());
  EXPECT_FALSE(scene().Find("Canvas/PauseView/Box/Resume")->activeSelf()) << "the question takes the choice's place";
  EXPECT_EQ(pause.leaveTxt->text(), "Leave now and the 325 coins of this battle are lost.");
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/PauseView/Box/Question/Stay")));
  EXPECT_FALSE(pause.leavePanel->activeSelf());
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::IN_BATTLE);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/PauseView/Box/Leave")));
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/PauseView/Box/Question/Leave")));
  // Leaving has to set the time scale back to 1. It was 0 under the pause, and the next battle
  // would otherwise stand still from its first frame.
  EXPECT_EQ(scene().time().timeScale(), 1.0f);
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::HOME);
  EXPECT_EQ(data().coinCache(), 0);

  // A battle without coins is left at once; the next pause opens on the choice again.
  Seconds(0.3);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/HomeView/BattleButton")));
  Seconds(0.15);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/BattleView/Pause")));
  Seconds(0.15);
  EXPECT_FALSE(pause.leavePanel->activeSelf());
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/PauseView/Box/Leave")));
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::HOME);
}

// The app in the background (a minimised window, a phone's app off the screen) runs no frames:
// the battle is exactly where it was when the app comes back, and goes on from there.
TEST_F(BattleFlow, ABattleInTheBackgroundStandsStillAndGoesOnWhenTheAppComesBack) {
  StartBattle();
  // A walking unit gives the test something that would visibly move if even one frame ran.
  UnitController& unit = Unit(Side::WARRIOR, 0, {-3, 0, 0});
  Seconds(1);
  const double time = scene().time().time();
  const uint64_t frames = scene().time().frameCount();
  const int food = session().food();
  const float meter = session().foodMeter().timer();
  const float unitX = unit.transform().position().x;

  main().loop().SetInBackground(true);
  Seconds(20);
  // These comparisons are exact, without a tolerance, because not a single step may be taken in
  // the background.
  EXPECT_EQ(scene().time().time(), time);
  EXPECT_EQ(scene().time().frameCount(), frames) << "no frame runs, so nothing is drawn either";
  EXPECT_EQ(session().food(), food);
  EXPECT_EQ(session().foodMeter().timer(), meter);
  EXPECT_EQ(unit.transform().position().x, unitX);
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::IN_BATTLE);

  main().loop().SetInBackground(false);
  Seconds(1);
  // The 20 s spent away must not arrive as one long step on return: the clock moves by the one
  // second just run, give or take a frame and a half.
  EXPECT_NEAR(scene().time().time() - time, 1, 1.5 / 60);
  EXPECT_GT(unit.transform().position().x, unitX) << "the battle goes on";
}

// A whole battle as a player plays it: the battle button, units sent whenever the food allows,
// the enemy base falling, and the payout collected.
TEST_F(BattleFlow, ABattlePlayedThroughTheScreensPaysOutAndAdvancesTheStage) {
  LaunchToHome();
  Seconds(0.2);
  ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/HomeView/BattleButton")));
  engine::GameObject& send = *scene().Find("Canvas/BattleView/UnitButton0");
  engine::GameObject& collect = *scene().Find("Canvas/BattleRewardView/Box/Collect");
  // The condition also plays the battle: whenever it is checked it presses the send button, which
  // does nothing while food is short. The presses stop as soon as the battle is decided.
  const bool ended = RunUntil(
      [&] {
        if (game().currentGameState == GameManager::GAME_STATE::IN_BATTLE) engine::ui::Click(send);
        return screens().battleRewardView->isShow;
      },
      300);
  ASSERT_TRUE(ended) << "the battle should be won within five minutes";
  // Read before Collect is pressed, because that press pays the coins out and leaves the battle.
  const int coins = session().coinInGame();
  EXPECT_GT(coins, 0);
  EXPECT_EQ(session().stats().outcome, GameManager::GAME_STATE::WIN);
  ASSERT_TRUE(engine::ui::Click(collect));
  EXPECT_EQ(store().GetInt(assets.gameConfig.coinCacheTag), coins);
  EXPECT_EQ(store().GetInt(assets.gameConfig.enemyStageDataTag), 1);
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::HOME);
  Frames(1);
  EXPECT_TRUE(game().poolManager->warriorList.empty());
  EXPECT_TRUE(game().poolManager->towerList.empty());
}
