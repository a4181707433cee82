#pragma once

#include "battle/PoolManager.h"
#include "battle/TowerController.h"
#include "battle/UnitController.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiActions.h"
#include "support/GameFixture.h"
#include "ui/home/HomeView.h"

// A battle of the real main scene, started through the battle button, with helpers to put
// units of a chosen kind where a test wants them.
class BattleFixture : public GameFixture {
 protected:
  using Side = BaseController::UNIT_TYPE;
  using UnitState = BaseController::UNIT_STATE;

  // Starts a battle from the home screen; with `quiet` the waves send nobody, so that a test
  // has the lane to itself.
  void StartBattle(bool quiet = true) {
    if (quiet) {
      for (auto& wave : assets.waveConfig) {
        for (auto& group : wave.waves) group.spawnTime = 1e6f;
      }
    }
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    Seconds(0.2);
    ASSERT_TRUE(engine::ui::Click(*scene().Find("Canvas/HomeView/BattleButton")));
    Seconds(0.15);  // the battle screen fades in before it takes presses
  }

  // A unit of slot `slot` of the side's age, standing at `at`.
  UnitController& Unit(Side side, int slot, engine::Vec3 at) {
    const StageConfig& age = side == Side::WARRIOR ? data().PlayerAge() : data().EnemyAge();
    engine::GameObject* object = scene().Instantiate(age.Units[static_cast<size_t>(slot)].unitPrefab.name, at);
    UnitController& unit = *object->GetComponent<UnitController>();
    unit.currentUnitType = side;
    unit.InitUnit(game().Context());
    auto& list = side == Side::WARRIOR ? game().poolManager->warriorList : game().poolManager->enemyList;
    list.emplace_back(&unit);
    return unit;
  }

  TowerController& Base(Side side) { return *game().poolManager->towerList[side == Side::WARRIOR ? 0 : 1].get(); }

  // The first slot of the player's age whose kind fights hand to hand (or from afar).
  int SlotOf(UnitType type) {
    const auto& units = data().PlayerAge().Units;
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i].unitType == type) return static_cast<int>(i);
    }
    return -1;
  }
  const UnitConfig& ConfigOf(int slot) { return data().PlayerAge().Units[static_cast<size_t>(slot)]; }

  // Physics steps of the frame loop until `done` or `seconds` of game time have passed.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};
