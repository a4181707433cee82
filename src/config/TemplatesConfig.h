#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/AssetRefs.h"
#include "config/FieldChecks.h"
#include "platform/engine/Math.h"

// The authored values of the object templates (templates.json). The scene registers one
// factory per template kind; each builds a scene object from the entry's values. Names are
// unique across all kinds (see TemplateRef).
//
// Geometry, in world units, of a template's local frame: x points towards the hostile side
// (enemy units and the enemy stronghold are mirrored at run time), y up, the origin on the
// ground line. The scene's camera (scene.json) shows 17.8 x 10 units centred on the lane at
// y = 0; strongholds stand with their origin 0.25 outside the screen's side edge.

enum class TemplateKind { Unit, Base, Map, Projectile, BloodSplatter, Explosion, BloodEffect };

// The attack types as the unit templates write them, at the index that is the attack type.
inline constexpr const char* kAttackTypeNames[] = {"MELEE", "RANGE"};

// A unit kind's scene object: body, collider (tag "Unit"), physics body, hit and sound parts.
struct UnitTemplate {
  std::string name;
  float trackingDistance{};  // melee: radius in which it notices targets and the stronghold
  float attackDistance{};    // melee striking distance
  float fireTrigger{};       // seconds from the start of an attack to its hit
  float attackTimer{};       // starting value of the attack cycle timer
  int attackType{};          // 0 melee, 1 ranged; only Boss kinds keep it
  float colliderRadius{};
  engine::Vec2 colliderOffset;
  engine::Vec2 firePos;      // where missiles leave
  engine::Vec2 hpBarOffset;  // centre of the health bar
  SpriteRef bodySprite;      // tinted with the side's body colour
  SpriteRef headSprite;
  SpriteRef weaponSprite;  // tinted with the enemy weapon colour on enemy units
  float scale{};

  static constexpr const char* kRecordName = "UnitTemplate";
  template <class V>
  void Fields(V& v) {
    v("name", name, check::notEmpty);
    v("trackingDistance", trackingDistance, check::positive);
    v("attackDistance", attackDistance, check::positive);
    v("fireTrigger", fireTrigger);
    v("attackTimer", attackTimer);
    v("attackType", attackType, check::OneOf{"attack type", kAttackTypeNames});
    v("colliderRadius", colliderRadius, check::positive);
    v("colliderOffset", colliderOffset);
    v("firePos", firePos);
    v("hpBarOffset", hpBarOffset);
    v("bodySprite", bodySprite);
    v("headSprite", headSprite);
    v("weaponSprite", weaponSprite);
    v("scale", scale, check::positive);
  }
};

// An age's stronghold, a static body. Its collider child shares the stronghold's layer.
struct BaseTemplate {
  std::string name;
  SpriteRef sprite;
  engine::Vec2 viewOffset;  // centre of the picture; the picture moves when the stronghold falls
  engine::Vec2 viewSize;
  engine::Vec2 colliderOffset;
  engine::Vec2 colliderSize;
  engine::Vec2 spawnPoint;    // where this side's units appear
  engine::Vec2 explosionPos;  // where the death explosion appears
  engine::Vec2 hpBarOffset;
  TemplateRef deathExplosion;  // an explosion template

  static constexpr const char* kRecordName = "BaseTemplate";
  template <class V>
  void Fields(V& v) {
    v("name", name, check::notEmpty);
    v("sprite", sprite);
    v("viewOffset", viewOffset);
    v("viewSize", viewSize);
    v("colliderOffset", colliderOffset);
    v("colliderSize", colliderSize, check::PositiveSize{"a collider box has a positive size"});
    v("spawnPoint", spawnPoint);
    v("explosionPos", explosionPos);
    v("hpBarOffset", hpBarOffset);
    v("deathExplosion", deathExplosion);
  }
};

// A box of the map's boundary (tag "BoundMap"), in world coordinates.
struct BoundBox {
  engine::Vec2 position;
  engine::Vec2 size;

  static constexpr const char* kRecordName = "BoundBox";
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("size", size, check::PositiveSize{"a boundary box has a positive size"});
  }
};

// An age's battlefield: background picture and boundary boxes.
struct MapTemplate {
  std::string name;
  SpriteRef background;
  engine::Vec2 backgroundSize;
  int boundLayer{};  // physics layer of the boundary boxes
  std::vector<BoundBox> bounds;

  static constexpr const char* kRecordName = "MapTemplate";
  template <class V>
  void Fields(V& v) {
    v("name", name, check::notEmpty);
    v("background", background);
    v("backgroundSize", backgroundSize);
    v("boundLayer", boundLayer, check::layerName);
    v("bounds", bounds, check::notEmpty);
  }
};

// A missile: a trigger circle that flies straight. Its body must be dynamic (with gravity
// zero): the physics reports no contact between a kinematic body and the static colliders of
// strongholds and map boundaries.
struct ProjectileTemplate {
  std::string name;
  bool isArrow{};       // turns to face its flight direction
  bool genExplosion{};  // a hit also creates the game's cannon explosion
  float colliderRadius{};
  int layer{};  // physics layer
  SpriteRef sprite;
  float scale{};

  static constexpr const char* kRecordName = "ProjectileTemplate";
  template <class V>
  void Fields(V& v) {
    v("name", name, check::notEmpty);
    v("isArrow", isArrow);
    v("genExplosion", genExplosion);
    v("colliderRadius", colliderRadius, check::positive);
    v("layer", layer, check::layerName);
    v("sprite", sprite);
    v("scale", scale, check::positive);
  }
};

// The splatter left where a unit dies; it fades out on its own.
struct BloodSplatterTemplate {
  std::string name;
  SpriteRef sprite;
  float scale{};

  static constexpr const char* kRecordName = "BloodSplatterTemplate";
  template <class V>
  void Fields(V& v) {
    v("name", name, check::notEmpty);
    v("sprite", sprite);
    v("scale", scale, check::positive);
  }
};

// A one-shot explosion (missile hits, stronghold deaths); it removes itself.
struct ExplosionTemplate {
  std::string name;
  SpriteRef sprite;
  float scale{};
  int particleCount{};
  float particleSpeed{};
  float particleLifetime{};
  engine::Color color;

  static constexpr const char* kRecordName = "ExplosionTemplate";
  template <class V>
  void Fields(V& v) {
    v("name", name, check::notEmpty);
    v("sprite", sprite);
    v("scale", scale, check::positive);
    v("particleCount", particleCount, check::Count{0});
    v("particleSpeed", particleSpeed);
    v("particleLifetime", particleLifetime, check::positive);
    v("color", color);
  }
};

// The pooled blood particle effect; it returns to the pool after destroyTime seconds.
struct BloodEffectTemplate {
  std::string name;
  float destroyTime{};
  int particleCount{};
  float particleSpeed{};
  float particleLifetime{};
  engine::Color color;

  static constexpr const char* kRecordName = "BloodEffectTemplate";
  template <class V>
  void Fields(V& v) {
    v("name", name, check::notEmpty);
    v("destroyTime", destroyTime, check::positive);
    v("particleCount", particleCount, check::Count{0});
    v("particleSpeed", particleSpeed);
    v("particleLifetime", particleLifetime, check::positive);
    v("color", color);
  }
};

struct TemplatesConfig {
  std::vector<UnitTemplate> units;
  std::vector<BaseTemplate> bases;
  std::vector<MapTemplate> maps;
  std::vector<ProjectileTemplate> projectiles;
  std::vector<BloodSplatterTemplate> bloodSplatters;
  std::vector<ExplosionTemplate> explosions;
  std::vector<BloodEffectTemplate> bloodEffects;

  // The entry of that name and kind, or null.
  const UnitTemplate* FindUnit(std::string_view name) const;
  const BaseTemplate* FindBase(std::string_view name) const;
  const MapTemplate* FindMap(std::string_view name) const;
  const ProjectileTemplate* FindProjectile(std::string_view name) const;
  const BloodSplatterTemplate* FindBloodSplatter(std::string_view name) const;
  const ExplosionTemplate* FindExplosion(std::string_view name) const;
  const BloodEffectTemplate* FindBloodEffect(std::string_view name) const;
  bool Has(TemplateKind kind, std::string_view name) const;

  static constexpr const char* kRecordName = "TemplatesConfig";
  template <class V>
  void Fields(V& v) {
    v("units", units);
    v("bases", bases);
    v("maps", maps);
    v("projectiles", projectiles);
    v("bloodSplatters", bloodSplatters);
    v("explosions", explosions);
    v("bloodEffects", bloodEffects);
  }
};

std::string_view TemplateKindName(TemplateKind kind);
