#pragma once

#include <array>
#include <optional>
#include <string_view>

// Enumerations stored in the configuration assets. The numbers are part of the data: assets
// index sound tables by them and code compares them, so a value never changes its number.
// Assets write them by name (for example "Meele"); EnumInfo lists the names.

enum class UnitType { Meele = 0, Range = 1, Boss = 2 };

enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// Only UnitDamageMultiplier, UnitHealthMultiplier and FoodProduction change battle numbers;
// the others are shown on cards and change nothing.
enum class StatType {
  UnitDamageMultiplier = 0,
  UnitHealthMultiplier = 1,
  StrongholdHealth = 2,
  FoodProduction = 3,
  GoldGainedMultiplier = 4,
  CriticalChance = 5,
  CriticalDamage = 6,
  BlockChance = 7,
  ExtraGoldChance = 10,
  FoodOnDeathChance = 11,
  AdBoostMultiplier = 12,
  AttackSpeed = 19,
  MovementSpeed = 20,
  LifeSteal = 21,
  BattleSpeed = 22,
};

// Position in SfxConfig::HitSfxContainers.
enum class AttackSfx {
  Punch = 0,
  SwordSmall = 1,
  Knife = 2,
  WoodBlunt = 3,
  Throw = 4,
  LaserSword = 5,
  BrainWaves = 6,
  SwordBig = 7,
  QuantumMelee = 8,
  Rifle = 9,
  Automatic = 10,
  Pistol = 11,
  Shotgun = 12,
  Silencer = 13,
  Bow = 14,
  Burn = 15,
  LaserGun = 16,
  Rocket = 17,
  Magic = 18,
  Cannon = 19,
  QuantumSpell = 20,
  ChessHit = 21,
  ChessJump = 22,
  Gory = 23,
  Spit = 24,
};
inline constexpr int kAttackSfxCount = 25;

// Position in SfxConfig::ImpactSfxContainers. Position 6 has no name but is a container too.
enum class ImpactSfx { None = 0, Metal = 1, Rock = 2, Explosion = 3, LightStab = 4, HeavyStab = 5, Glass = 7 };
inline constexpr int kImpactSfxCount = 8;

// Holder of the shop's package ids.
struct Config {
  enum class IAPPackageID {
    NoAds = 0,
    gems_pack1 = 1,
    gems_pack2 = 2,
    gems_pack3 = 3,
    gems_pack4 = 4,
    gems_pack5 = 5,
    gems_pack6 = 6,
    gems_pack7 = 7,
  };
};

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

// Names of an enumeration as the assets write them: typeName and entries.
template <class E>
struct EnumInfo;

template <>
struct EnumInfo<UnitType> {
  static constexpr std::string_view typeName = "UnitType";
  static constexpr std::array<EnumEntry<UnitType>, 3> entries{
      {{"Meele", UnitType::Meele}, {"Range", UnitType::Range}, {"Boss", UnitType::Boss}}};
};

template <>
struct EnumInfo<Rarity> {
  static constexpr std::string_view typeName = "Rarity";
  static constexpr std::array<EnumEntry<Rarity>, 4> entries{
      {{"Common", Rarity::Common}, {"Rare", Rarity::Rare}, {"Epic", Rarity::Epic}, {"Legendary", Rarity::Legendary}}};
};

template <>
struct EnumInfo<StatType> {
  static constexpr std::string_view typeName = "StatType";
  static constexpr std::array<EnumEntry<StatType>, 15> entries{{
      {"UnitDamageMultiplier", StatType::UnitDamageMultiplier},
      {"UnitHealthMultiplier", StatType::UnitHealthMultiplier},
      {"StrongholdHealth", StatType::StrongholdHealth},
      {"FoodProduction", StatType::FoodProduction},
      {"GoldGainedMultiplier", StatType::GoldGainedMultiplier},
      {"CriticalChance", StatType::CriticalChance},
      {"CriticalDamage", StatType::CriticalDamage},
      {"BlockChance", StatType::BlockChance},
      {"ExtraGoldChance", StatType::ExtraGoldChance},
      {"FoodOnDeathChance", StatType::FoodOnDeathChance},
      {"AdBoostMultiplier", StatType::AdBoostMultiplier},
      {"AttackSpeed", StatType::AttackSpeed},
      {"MovementSpeed", StatType::MovementSpeed},
      {"LifeSteal", StatType::LifeSteal},
      {"BattleSpeed", StatType::BattleSpeed},
  }};
};

template <>
struct EnumInfo<AttackSfx> {
  static constexpr std::string_view typeName = "AttackSfx";
  static constexpr std::array<EnumEntry<AttackSfx>, kAttackSfxCount> entries{{
      {"Punch", AttackSfx::Punch},
      {"SwordSmall", AttackSfx::SwordSmall},
      {"Knife", AttackSfx::Knife},
      {"WoodBlunt", AttackSfx::WoodBlunt},
      {"Throw", AttackSfx::Throw},
      {"LaserSword", AttackSfx::LaserSword},
      {"BrainWaves", AttackSfx::BrainWaves},
      {"SwordBig", AttackSfx::SwordBig},
      {"QuantumMelee", AttackSfx::QuantumMelee},
      {"Rifle", AttackSfx::Rifle},
      {"Automatic", AttackSfx::Automatic},
      {"Pistol", AttackSfx::Pistol},
      {"Shotgun", AttackSfx::Shotgun},
      {"Silencer", AttackSfx::Silencer},
      {"Bow", AttackSfx::Bow},
      {"Burn", AttackSfx::Burn},
      {"LaserGun", AttackSfx::LaserGun},
      {"Rocket", AttackSfx::Rocket},
      {"Magic", AttackSfx::Magic},
      {"Cannon", AttackSfx::Cannon},
      {"QuantumSpell", AttackSfx::QuantumSpell},
      {"ChessHit", AttackSfx::ChessHit},
      {"ChessJump", AttackSfx::ChessJump},
      {"Gory", AttackSfx::Gory},
      {"Spit", AttackSfx::Spit},
  }};
};

template <>
struct EnumInfo<ImpactSfx> {
  static constexpr std::string_view typeName = "ImpactSfx";
  static constexpr std::array<EnumEntry<ImpactSfx>, 7> entries{{
      {"None", ImpactSfx::None},
      {"Metal", ImpactSfx::Metal},
      {"Rock", ImpactSfx::Rock},
      {"Explosion", ImpactSfx::Explosion},
      {"LightStab", ImpactSfx::LightStab},
      {"HeavyStab", ImpactSfx::HeavyStab},
      {"Glass", ImpactSfx::Glass},
  }};
};

// The asset name of a value; empty for a number that has no name.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const auto& entry : EnumInfo<E>::entries) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumInfo<E>::entries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}
