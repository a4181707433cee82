#pragma once

#include <string>
#include <vector>

#include "config/AssetRefs.h"
#include "config/Enums.h"
#include "platform/engine/Math.h"

// One level of an age's stronghold health upgrade.
struct PlayerBaseHealth {
  float baseHealth{};   // the player's stronghold health at this level
  int priceUpgrade{};   // coins for the next level
};

// The economy of one unit slot of one age.
struct UnitData {
  int priceUpgrade{};   // coins to unlock the slot
  int foodGenerator{};  // food to send one unit; a battle starts with slot 0's cost - 3
  int coinEarn{};       // coins dropped when an enemy unit of this slot dies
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
};

// One age ("stage"). Slot k addresses Units[k], unitIcons[k] and unitData[k] together.
struct StageConfig {
  std::string Name;
  std::string TimeText;     // declared, not read
  std::string Description;  // declared, not read
  SpriteRef Icon;
  std::vector<UnitConfig> Units;
  std::vector<SpriteRef> unitIcons;
  engine::Color PlayerUnitColor;   // unit tints are read from age 0 only
  engine::Color EnemyUnitColor;
  engine::Color EnemyWeaponColor;
  TemplateRef MapPrefab;
  TemplateRef BasePrefab;
  float enemyBaseHealth{};
  std::vector<PlayerBaseHealth> playerBaseHealth;
  std::vector<UnitData> unitData;
  int earnCoinDamageToTower{};  // coins dropped on every hit on the enemy stronghold
};
