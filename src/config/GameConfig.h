#pragma once

#include <string>
#include <vector>

#include "config/AssetRefs.h"
#include "config/FieldChecks.h"
#include "platform/engine/Layers.h"

// One age's coin amounts of the shop's coin offers, indexed by offer position.
struct CoinValuePackage {
  std::vector<int> coinValue;

  static constexpr const char* kRecordName = "CoinValuePackage";
  template <class V>
  void Fields(V& v) {
    v("coinValue", coinValue);
  }
};

// The shop sells this many coin packages (for 50, 100 and 200 gems), so every age's
// CoinValuePackage holds at least this many amounts.
inline constexpr int kShopCoinOfferCount = 3;

// Global settings of the battle and the store.
struct GameConfig {
  engine::LayerMask warriorMask;      // layers of the player's units: enemy units' targets
  engine::LayerMask enemyMask;        // layers of enemy units: player units' targets
  engine::LayerMask baseMask;         // layers of both strongholds' colliders
  engine::LayerMask baseWarriorMask;  // declared, not read
  engine::LayerMask baseEnemyMask;    // declared, not read
  std::string baseWarriorTag;         // always "Base_Warrior": missiles test the literal
  std::string baseEnemyTag;           // always "Base_Enemy"
  // Preferences keys of the store (the unlock flags are unlockUnitDataTag + slot digits).
  std::string playerStageDataTag;
  std::string enemyStageDataTag;
  std::string foodProduceStageDataTag;
  std::string baseHPStageDataTag;
  std::string unlockUnitDataTag;
  std::string coinCacheTag;
  std::string gemTag;
  float levelStepAttack{};                      // health and damage grow by this factor per age of their side
  float projectileLifeTime{};                   // seconds before a missile that hit nothing is removed
  TemplateRef bloodPlatterPrefab;               // a blood splatter template
  TemplateRef cannonExplosionPrefab;            // an explosion template
  std::vector<CoinValuePackage> shopCoinValue;  // one entry per player age

  static constexpr const char* kRecordName = "GameConfig";
  template <class V>
  void Fields(V& v) {
    v("warriorMask", warriorMask);
    v("enemyMask", enemyMask);
    v("baseMask", baseMask);
    v("baseWarriorMask", baseWarriorMask);
    v("baseEnemyMask", baseEnemyMask);
    v("baseWarriorTag", baseWarriorTag);
    v("baseEnemyTag", baseEnemyTag);
    v("playerStageDataTag", playerStageDataTag);
    v("enemyStageDataTag", enemyStageDataTag);
    v("foodProduceStageDataTag", foodProduceStageDataTag);
    v("baseHPStageDataTag", baseHPStageDataTag);
    v("unlockUnitDataTag", unlockUnitDataTag);
    v("coinCacheTag", coinCacheTag);
    v("gemTag", gemTag);
    v("levelStepAttack", levelStepAttack, check::positive);
    v("projectileLifeTime", projectileLifeTime, check::positive);
    v("bloodPlatterPrefab", bloodPlatterPrefab);
    v("cannonExplosionPrefab", cannonExplosionPrefab);
    v("shopCoinValue", shopCoinValue);
  }
};
