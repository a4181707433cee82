#pragma once

#include <functional>

class BattleSession;
class DataManager;
class GameManager;
class PoolManager;
struct BattleEvents;

// What a unit, a base or a missile needs of the battle around it, handed over when it is
// spawned so that nothing in the physics step looks the game up.
struct BattleContext {
  GameManager* game = nullptr;
  BattleSession* session = nullptr;
  DataManager* data = nullptr;
  PoolManager* pool = nullptr;
  BattleEvents* events = nullptr;
  // The player's sound switch: units and bases fall silent with every other sound.
  std::function<bool()> soundOn = [] { return true; };
};
