#pragma once

#include <functional>

#include "platform/engine/Math.h"

class BattleSession;
class DataManager;
class PoolManager;
struct BattleEvents;

// What a unit, a base, a missile or the waves need of the battle around them, handed over when
// they are spawned (the waves when they start), so that nothing in the physics step looks the
// game up and nothing the fighting parts do calls back up into the game manager: they ask the
// battle's state and report through these.
struct BattleContext {
  BattleSession* session = nullptr;
  DataManager* data = nullptr;
  PoolManager* pool = nullptr;
  BattleEvents* events = nullptr;
  // The battle runs (units fight, waves come), or a base has fallen and its ending runs.
  std::function<bool()> inBattle = [] { return false; };
  std::function<bool()> battleOver = [] { return false; };
  // A killed enemy or a hit on the enemy base dropped a coin of `value` at a world position.
  std::function<void(engine::Vec3 at, int value)> dropCoin = [](engine::Vec3, int) {};
  // A base fell: true for the enemy's (the player wins), false for the player's.
  std::function<void(bool enemyBase)> baseFell = [](bool) {};
  // The player's sound switch: units and bases fall silent with every other sound.
  std::function<bool()> soundOn = [] { return true; };
};
