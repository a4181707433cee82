#pragma once

#include "platform/engine/Math.h"
#include "util/Event.h"

// What the game manager, the units and the bases tell the screens and the sounds around them.
// The battle raises them and never calls a screen; the scene wires the screens to them.
struct BattleEvents {
  // The game is at home after loading: the top bar, the tab bar and the task panel come up.
  Event<> homeEntered;
  // A battle starts: its session is new, its bases are not built yet. The home screens go and
  // the battle's come up.
  Event<> battleStarted;
  // A battle's waves begin.
  Event<> wavesStarted;
  // A wave (by index) sends its first group.
  Event<int> waveStarted;
  // A killed enemy or a hit on the enemy base dropped coins worth `value` at a world position.
  Event<engine::Vec3, int> coinDropped;
  // A base took a hit, before its health changes.
  Event<> baseHit;
  // A base fell, after the battle was decided.
  Event<> baseDestroyed;
  // The first base to fall decided the battle; true when the player won.
  Event<bool> battleDecided;
  // A decided battle that collected coins ends: the coins still flying land now, before the
  // payout; a win restarts the daily chain and advances the enemy stage right after.
  Event<bool> battleEnded;
  // The battle-end screen with the payout comes up.
  Event<> rewardDue;
  // A decided battle that collected nothing shows its outcome (true: won) for a moment.
  Event<bool> outcomeShown;
  // The battlefield was cleared and the game is back home.
  Event<> homeReturned;
};
