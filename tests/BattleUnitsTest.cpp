/*
 * Places single units on the field of a running battle and steps time to see how they walk, fight,
 * get hurt and die. A unit gets its health and damage from its config, its side's stage and, for
 * the player, the cards owned when it is spawned, so changes to these must come before the Unit
 * call. Tests hold a unit in place by setting its moveSpeed to 0, and a tiny trackingDistance
 * keeps it from going after targets. Damage of 1e9 stands for a hit that kills outright.
 */
#include <climits>
#include <cmath>

#include "platform/render/TextMesh.h"

#include "battle/BodyComponent.h"
#include "battle/HPBar.h"
#include "battle/Projectile.h"
#include "battle/SortUnit.h"
#include "platform/engine/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/BattleFixture.h"

class Units : public BattleFixture {};

TEST_F(Units, HealthAndDamageCarryTheSidesAgeFactorAndThePlayersCards) {
  assets.gameConfig.levelStepAttack = 1.5f;
  assets.cardData[0].upgradeFactorDataList[0] = 1.1f;  // damage
  assets.cardData[1].upgradeFactorDataList[0] = 1.2f;  // health
  StartBattle();
  const UnitConfig& clubman = ConfigOf(0);
  UnitController& young = Unit(Side::WARRIOR, 0, {0, 0, 0});
  // The player's slot 0 gets 2.5% extra health but no extra damage. At the first stage the age
  // factor is still 1.
  EXPECT_FLOAT_EQ(young.Hp, clubman.hP * 1.025f);
  EXPECT_FLOAT_EQ(young.damage, clubman.damage);

  // Two stages up, the step of 1.5 applies twice: 1.5 * 1.5 = 2.25.
  data().NextPlayerStage();
  data().NextPlayerStage();
  // The config has to be fetched again because the slot now belongs to another age. The reference
  // taken earlier still describes the first one.
  const UnitConfig& ageTwo = ConfigOf(0);
  UnitController& old = Unit(Side::WARRIOR, 0, {0, 1, 0});
  EXPECT_FLOAT_EQ(old.Hp, ageTwo.hP * 1.025f * 2.25f);
  EXPECT_FLOAT_EQ(old.damage, ageTwo.damage * 2.25f);

  // Cards make the player's units stronger, never the enemy's.
  data().NewCard(0);
  data().NewCard(1);
  // Going back to the first stage brings the age factor back to 1, so only the card factors are
  // left to measure.
  data().ResetPlayerStage();
  UnitController& carded = Unit(Side::WARRIOR, 1, {0, 2, 0});
  EXPECT_FLOAT_EQ(carded.Hp, ConfigOf(1).hP * 1.2f) << "only slot 0 gets the extra 2.5%";
  EXPECT_FLOAT_EQ(carded.damage, ConfigOf(1).damage * 1.1f);
  UnitController& enemy = Unit(Side::ENEMY, 0, {0, 3, 0});
  // An enemy in slot 0 has the plain values of its config: neither the 2.5% nor the cards apply to
  // it.
  EXPECT_FLOAT_EQ(enemy.Hp, data().EnemyAge().Units[0].hP);
  EXPECT_FLOAT_EQ(enemy.damage, data().EnemyAge().Units[0].damage);
  EXPECT_LT(enemy.moveSpeed, 0) << "enemies walk the other way";
}

TEST_F(Units, ARangedUnitStopsAndShootsFromWhereItStands) {
  StartBattle();
  int slinger = SlotOf(UnitType::Range);
  ASSERT_GE(slinger, 0);
  const float range = ConfigOf(slinger).attackRange;
  UnitController& archer = Unit(Side::WARRIOR, slinger, {0, 0, 0});
  // The target starts 1.5 beyond the range, so the archer first has to walk and its stop can be
  // seen.
  UnitController& target = Unit(Side::ENEMY, 0, {range + 1.5f, 0, 0});
  target.moveSpeed = 0;
  target.moveDirection = {0, 0};
  ASSERT_TRUE(RunUntil([&] { return archer.currentState == UnitState::ATTACK; }, 5));
  const float stoppedAt = archer.transform().position().x;
  EXPECT_LE(target.transform().position().x - stoppedAt, range + 0.05f);
  Seconds(3);
  EXPECT_NEAR(archer.transform().position().x, stoppedAt, 1e-3) << "it never walks to its target";
  EXPECT_LT(target.currentHp, target.Hp) << "its missiles hit";
}

TEST_F(Units, AMeleeUnitClosesInThenStrikesAndAKilledTargetDealsNothingMore) {
  StartBattle();
  UnitController& fighter = Unit(Side::WARRIOR, 0, {0, 0, 0});
  // The foe stands just inside the tracking distance, so the fighter notices it almost at once but
  // still has to close in before it can strike.
  UnitController& foe = Unit(Side::ENEMY, 0, {fighter.trackingDistance - 0.1f, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return fighter.currentState == UnitState::WALK_MOVE_TO_TARGET; }, 1));
  ASSERT_TRUE(RunUntil([&] { return fighter.currentState == UnitState::ATTACK; }, 3));
  EXPECT_LE(engine::Distance(fighter.transform().position(), foe.transform().position()),
            fighter.attackDistance + 0.05f);
  EXPECT_FALSE(fighter.animator->GetBool("Walk"));

  // The foe dies while its own hit is on the way: that hit never lands.
  engine::Ref<UnitController> foeRef(foe);
  // Read right before the kill, since the foe may already have landed a hit while the two were
  // closing in.
  const float before = fighter.currentHp;
  foe.Damage(1e9f);
  Seconds(2);
  // The weak reference turns empty once the unit is destroyed. The plain reference foe must not be
  // used from here on.
  EXPECT_FALSE(foeRef);
  EXPECT_LE(fighter.currentHp, before);
  EXPECT_EQ(fighter.currentHp, before) << "no hit from a dead unit";
}

TEST_F(Units, AMeleeUnitClosesInAtItsOwnWalkingSpeed) {
  StartBattle();
  UnitController& fighter = Unit(Side::WARRIOR, 0, {0, 0, 0});
  UnitController& foe = Unit(Side::ENEMY, 0, {fighter.trackingDistance - 0.05f, 0, 0});
  foe.moveSpeed = 0;
  foe.moveDirection = {0, 0};
  foe.trackingDistance = 0.01f;  // it stands and waits
  ASSERT_TRUE(RunUntil([&] { return fighter.currentState == UnitState::WALK_MOVE_TO_TARGET; }, 1));
  // The walk's velocity is not added to the approach: one motion per physics step.
  const float from = fighter.transform().position().x;
  Seconds(0.5);
  // The unit must still be closing in after the half second, or time spent standing and striking
  // would lower the measured speed.
  ASSERT_EQ(fighter.currentState, UnitState::WALK_MOVE_TO_TARGET);
  EXPECT_NEAR((fighter.transform().position().x - from) / 0.5f, fighter.moveSpeed, 0.05f * fighter.moveSpeed);
}

TEST_F(Units, TheHostileBaseComesBeforeHostileUnits) {
  StartBattle();
  TowerController& enemyBase = Base(Side::ENEMY);
  const float baseX = enemyBase.baseCollider->transform().position().x;
  UnitController& fighter = Unit(Side::WARRIOR, 0, {baseX - 1.2f, 0, 0});
  // The guard is 0.3 to the side and 0.2 up, about 0.36 from the fighter, while the base is 1.2
  // away. Choosing the nearest target would pick the guard, so this shows that the base takes
  // precedence.
  UnitController& guard = Unit(Side::ENEMY, 0, {baseX - 1.5f, 0.2f, 0});
  guard.moveSpeed = 0;
  ASSERT_TRUE(RunUntil([&] { return fighter.currentState == UnitState::ATTACK_BASE; }, 2));
  Seconds(2);
  EXPECT_EQ(fighter.currentState, UnitState::ATTACK_BASE) << "a unit at the base keeps at it";
  EXPECT_LT(enemyBase.currentHp, enemyBase.Hp);
}

TEST_F(Units, KillingAnEnemyDropsOneCoinOfItsSlotAndPlayerUnitsDropNone) {
  StartBattle();
  const int coinEarn = data().EnemyAge().unitData[0].coinEarn;
  // The player's unit dies as well, so a coin dropped for it would push the total past one enemy's
  // coinEarn.
  Unit(Side::WARRIOR, 0, {-3, 0, 0}).Damage(1e9f);
  Unit(Side::ENEMY, 0, {3, 0, 0}).Damage(1e9f);
  Seconds(2.6);  // the coin's flight, at most 1.5 s of delay and a second of landing
  EXPECT_EQ(session().coinInGame(), coinEarn);
  EXPECT_EQ(session().stats().enemiesKilled, 1);
  EXPECT_TRUE(game().poolManager->enemyList.empty());
  EXPECT_TRUE(game().poolManager->warriorList.empty());
}

TEST_F(Units, MissilesPassThroughTheirOwnSideAndVanishAtTheMapsEdge) {
  StartBattle();
  int slinger = SlotOf(UnitType::Range);
  // An enemy slinger shoots over a wall of its own side at a player unit behind it.
  UnitController& shooter = Unit(Side::ENEMY, slinger, {2, 0, 0});
  UnitController& friendA = Unit(Side::ENEMY, 0, {1.2f, 0, 0});
  UnitController& friendB = Unit(Side::ENEMY, 0, {0.6f, 0, 0});
  // The mark stands half a unit inside the slinger's range, so the shooter can fire without
  // walking closer.
  UnitController& mark = Unit(Side::WARRIOR, 0, {2 - ConfigOf(slinger).attackRange + 0.5f, 0, 0});
  for (UnitController* u : {&friendA, &friendB, &mark}) {
    u->moveSpeed = 0;
    // With hardly any tracking distance these three stay where they are and do not start a fight
    // of their own, so the mark's health can only fall through the slinger's missiles.
    u->trackingDistance = 0.01f;
  }
  ASSERT_TRUE(RunUntil([&] { return mark.currentHp < mark.Hp; }, 6));
  EXPECT_EQ(friendA.currentHp, friendA.Hp);
  EXPECT_EQ(friendB.currentHp, friendB.Hp);
  (void)shooter;

  // A missile thrown off the lane meets the boundary and is gone without effect.
  engine::GameObject* missile = scene().Instantiate(ConfigOf(slinger).projectilePrefab.name, {0, 3, 0});
  ASSERT_NE(missile, nullptr);
  engine::Ref<engine::GameObject> ref(missile);
  // The missile is set up by hand and sent straight up from above the lane, so it meets no unit on
  // its way.
  missile->GetComponent<Projectile>()->InitProjectile(12, 50, {0, 1, 0}, Side::WARRIOR, 0, game().Context());
  Seconds(1.5);
  EXPECT_FALSE(ref);
}

TEST_F(Units, AHitBlinksOnceWithinItsBlinkAndTheBarShowsTheRoundedHealth) {
  StartBattle();
  UnitController& unit = Unit(Side::WARRIOR, 0, {0, 0, 0});
  unit.moveSpeed = 0;
  unit.Damage(1);
  Seconds(0.2);
  // Read before the second hit, so the value can only come from the first one.
  const bool blinking = unit.bodyComponent->isBlinking[0];
  unit.Damage(1);
  EXPECT_TRUE(blinking);
  EXPECT_FLOAT_EQ(unit.currentHp, unit.Hp - 2) << "the second hit still counts";
  // The blink has to end by itself and leave the body fully opaque again, even though a second hit
  // fell within it.
  Seconds(0.6);
  EXPECT_FALSE(unit.bodyComponent->isBlinking[0]);
  EXPECT_FLOAT_EQ(unit.bodyComponent->bodyPart->color.a, 1.0f);

  HPBar& bar = *unit.hpBar;
  bar.InitHPView(1000);
  // 0.4555 of 1000 is 455.5, which is shown rounded as 456.
  bar.SetValueProgress(0.4555f);
  EXPECT_EQ(bar.currentHP, 456);
  // The order is the height times -1000, rounded, so a unit lower on the field is drawn in front:
  // 0.5 gives -500, and -0.0005 gives 0.5, which rounds to 1.
  EXPECT_EQ(SortUnit::OrderAt(0.5f), -500);
  EXPECT_EQ(SortUnit::OrderAt(-0.0005f), 1);
  // Far from the lane the order and the shown health saturate instead of overflowing.
  EXPECT_EQ(SortUnit::OrderAt(2147483647.0f), -INT_MAX);
  EXPECT_EQ(SortUnit::OrderAt(-1e30f), INT_MAX);
  bar.InitHPView(3e38f);
  bar.SetValueProgress(1);
  EXPECT_EQ(bar.hpTxt->text, std::to_string(LLONG_MAX));
}

TEST_F(Units, AfterTheBattleEveryUnitStandsIdleAndNothingMoreSpawnsOrGrows) {
  StartBattle(false);
  UnitController& fighter = Unit(Side::WARRIOR, 0, {-2, 0, 0});
  UnitController& foe = Unit(Side::ENEMY, 0, {2, 0, 0});
  CollectCoins(10);  // so that the battle-end screen, not the home screen, follows
  Base(Side::WARRIOR).Damage(1e9f);
  // Two frames let the end of the battle take hold before the enemies and the food are noted for
  // comparison.
  Frames(2);
  const size_t enemies = game().poolManager->enemyList.size();
  const int food = session().food();
  // The waves are switched on in this battle, so twenty seconds would be enough for a spawner or
  // food meter that kept running to show.
  Seconds(20);
  for (UnitController* u : {&fighter, &foe}) {
    EXPECT_EQ(u->currentState, UnitState::IDLE);
    EXPECT_FALSE(u->animator->GetBool("Walk"));
    EXPECT_EQ(u->rigidbody2D->velocity(), (engine::Vec2{0, 0}));
  }
  EXPECT_EQ(game().poolManager->enemyList.size(), enemies);
  EXPECT_EQ(session().food(), food);
}

TEST_F(Units, UnitsAndBasesFightForTheBattleTheyWereSpawnedInWhateverSceneCameLater) {
  StartBattle();
  UnitController& walker = Unit(Side::WARRIOR, 0, {-3, 0, 0});
  TowerController& enemyBase = Base(Side::ENEMY);
  struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
  } counter;
  game().events.baseHit.Subscribe(&counter, &Counter::Hit);

  // A second scene in the same process, whose game manager has already decided its own
  // battle.
  TempDir otherDir;
  // The directory, the store and the scene are declared in this order so that they are torn down
  // in reverse, since a scene still writes to its store while it closes.
  auto otherPrefs = engine::PlayerPrefs::Open(otherDir / "prefs.db").prefs;
  MainScene other(assets, settings, *otherPrefs, 9);
  // The manager is looked up by scene, so building a second scene must not replace the first
  // one's.
  EXPECT_EQ(GameManager::instance(scene()), &game());
  ASSERT_EQ(GameManager::instance(other.scene()), &other.gameManager());
  ASSERT_NE(&other.gameManager(), &game());
  // With the other battle already won, a unit that asked the wrong manager would stand idle
  // instead of walking on.
  other.gameManager().currentGameState = GameManager::GAME_STATE::WIN;

  const float startX = walker.transform().position().x;
  Seconds(0.5);
  EXPECT_EQ(walker.currentState, UnitState::WALK_FREE) << "the first scene's battle is still on";
  EXPECT_GT(walker.transform().position().x, startX);
  enemyBase.Damage(1);
  EXPECT_EQ(counter.hits, 1) << "the hit is told to the battle the base stands in";
  EXPECT_EQ(enemyBase.currentHp, enemyBase.Hp - 1);
}
