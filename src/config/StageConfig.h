#pragma once

#include <string>
#include <vector>

#include "config/AssetRefs.h"
#include "config/Enums.h"
#include "config/FieldChecks.h"
#include "platform/engine/Math.h"

// One level of an age's stronghold health upgrade.
struct PlayerBaseHealth {
  float baseHealth{};  // the player's stronghold health at this level
  int priceUpgrade{};  // coins for the next level

  static constexpr const char* kRecordName = "PlayerBaseHealth";
  template <class V>
  void Fields(V& v) {
    v("baseHealth", baseHealth, check::positive);
    v("priceUpgrade", priceUpgrade);
  }
};

// The economy of one unit slot of one age.
struct UnitData {
  int priceUpgrade{};   // coins to unlock the slot
  int foodGenerator{};  // food to send one unit; a battle starts with slot 0's cost - 3
  int coinEarn{};       // coins dropped when an enemy unit of this slot dies

  static constexpr const char* kRecordName = "UnitData";
  template <class V>
  void Fields(V& v) {
    v("priceUpgrade", priceUpgrade);
    v("foodGenerator", foodGenerator);
    v("coinEarn", coinEarn);
  }
};

// One unit kind.
struct UnitConfig {
  std::string unitName;
  int unitID{};                  // its slot index within its age
  UnitType unitType{};           // Meele and Range set the attack style; Boss keeps the template's
  TemplateRef projectilePrefab;  // missile template; none for melee kinds
  float projectileSpeed{};
  float moveSpeed{};
  float damage{};
  float hP{};
  float attackRange{};  // ranged kinds: radius in which they look for targets
  float attackDuration{};
  AttackSfx attackSfx{};
  ImpactSfx impactSfx{};
  TemplateRef unitPrefab;  // the unit template; no other kind uses it

  static constexpr const char* kRecordName = "UnitConfig";
  template <class V>
  void Fields(V& v) {
    v("unitName", unitName);
    v("unitID", unitID);
    v("unitType", unitType);
    v("projectilePrefab", projectilePrefab);
    v("projectileSpeed", projectileSpeed);
    v("moveSpeed", moveSpeed, check::positive);
    v("damage", damage, check::positive);
    v("hP", hP, check::positive);
    v("attackRange", attackRange);
    v("attackDuration", attackDuration, check::positive);
    v("attackSfx", attackSfx);
    v("impactSfx", impactSfx);
    v("unitPrefab", unitPrefab);
  }
};

// One age ("stage"). Slot k addresses Units[k], unitIcons[k] and unitData[k] together.
struct StageConfig {
  std::string Name;
  std::string TimeText;     // declared, not read
  std::string Description;  // declared, not read
  SpriteRef Icon;
  std::vector<UnitConfig> Units;
  std::vector<SpriteRef> unitIcons;
  engine::Color PlayerUnitColor;  // unit tints are read from age 0 only
  engine::Color EnemyUnitColor;
  engine::Color EnemyWeaponColor;
  TemplateRef MapPrefab;
  TemplateRef BasePrefab;
  float enemyBaseHealth{};
  std::vector<PlayerBaseHealth> playerBaseHealth;
  std::vector<UnitData> unitData;
  int earnCoinDamageToTower{};  // coins dropped on every hit on the enemy stronghold

  static constexpr const char* kRecordName = "StageConfig";
  template <class V>
  void Fields(V& v) {
    v("Name", Name, check::notEmpty);
    v("TimeText", TimeText);
    v("Description", Description);
    v("Icon", Icon);
    v("Units", Units);
    v("unitIcons", unitIcons);
    v("PlayerUnitColor", PlayerUnitColor);
    v("EnemyUnitColor", EnemyUnitColor);
    v("EnemyWeaponColor", EnemyWeaponColor);
    v("MapPrefab", MapPrefab);
    v("BasePrefab", BasePrefab);
    v("enemyBaseHealth", enemyBaseHealth, check::positive);
    v("playerBaseHealth", playerBaseHealth, check::notEmpty);
    v("unitData", unitData);
    v("earnCoinDamageToTower", earnCoinDamageToTower);
  }
};
