// What the battlefield shows a player: the two sides' health bars apart, a unit's number only
// while it is being hit, and nothing of a battle left behind on the home screen.

#include "battle/HPBar.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "support/BattleFixture.h"

namespace {

bool SameColor(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

class BattleLook : public BattleFixture {};

TEST_F(BattleLook, OwnAndEnemyHealthBarsTakeTheirSidesColours) {
  StartBattle();
  UnitController& own = Unit(Side::WARRIOR, 0, {-3, 0, 0});
  UnitController& foe = Unit(Side::ENEMY, 0, {3, 0, 0});
  const struct {
    HPBar* bar;
    engine::Color color;
  } bars[] = {{own.hpBar, HPBar::kOwnColor},
              {Base(Side::WARRIOR).hpBar, HPBar::kOwnColor},
              {foe.hpBar, HPBar::kEnemyColor},
              {Base(Side::ENEMY).hpBar, HPBar::kEnemyColor}};
  for (const auto& b : bars) {
    ASSERT_NE(b.bar, nullptr);
    EXPECT_TRUE(SameColor(b.bar->hpCoreFill->color, b.color));
  }
}

TEST_F(BattleLook, AUnitShowsItsNumberOnlyWhileItIsHitAndABaseAlways) {
  StartBattle();
  UnitController& unit = Unit(Side::WARRIOR, 0, {-3, 0, 0});
  unit.moveSpeed = 0;
  engine::GameObject& number = unit.hpBar->hpTxt->gameObject();
  EXPECT_FALSE(number.activeSelf()) << "unhurt: no number";
  unit.Damage(1);
  Frames(1);
  EXPECT_TRUE(number.activeSelf());
  Seconds(HPBar::kNumberSeconds / 2);
  unit.Damage(1);  // a second hit keeps it up
  Seconds(HPBar::kNumberSeconds * 0.8);
  EXPECT_TRUE(number.activeSelf());
  Seconds(HPBar::kNumberSeconds * 0.4);
  EXPECT_FALSE(number.activeSelf()) << "gone a moment after the last hit";

  Seconds(5);
  EXPECT_TRUE(Base(Side::ENEMY).hpBar->hpTxt->gameObject().activeSelf());
}

TEST_F(BattleLook, LeavingABattleTakesItsMissilesAndExplosionsWithIt) {
  StartBattle();
  const int slinger = SlotOf(UnitType::Range);
  ASSERT_GE(slinger, 0);
  Unit(Side::WARRIOR, slinger, {0, 0, 0});
  Unit(Side::ENEMY, 0, {ConfigOf(slinger).attackRange + 1.0f, 0, 0}).moveSpeed = 0;
  ASSERT_TRUE(RunUntil([&] { return !game().poolManager->effectList.empty(); }, 10)) << "a missile is in the air";
  Base(Side::ENEMY).Damage(1e9f);  // the stronghold falls in an explosion that lasts seconds
  Frames(1);
  std::vector<engine::Ref<engine::GameObject>> effects = game().poolManager->effectList;
  ASSERT_FALSE(effects.empty());
  game().BackToHome();
  Frames(1);
  for (const auto& effect : effects) EXPECT_FALSE(effect.get()) << "nothing of the battle stays on the home screen";
  EXPECT_TRUE(game().poolManager->effectList.empty());
}
