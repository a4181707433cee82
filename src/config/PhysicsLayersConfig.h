#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/FieldChecks.h"
#include "platform/engine/Layers.h"

struct LayerPair {
  std::string a;
  std::string b;
};

// The physics layers (physics.json): `layers` names them, a layer's index being its position;
// `collisions` lists the pairs of layers whose colliders meet, every other pair passes through.
// Layer masks elsewhere in the assets are written as lists of these names.
//
// The shipped matrix and why:
// - A fired missile takes its side's layer: "Projectile_Warrior" meets "Enemy", "Base_Enemy" and
//   "Map", "Projectile_Enemy" meets "Warrior", "Base_Warrior" and "Map". Missiles are trigger
//   colliders; they must report contacts with hostile units (tag "Unit"), the hostile
//   stronghold's collider and the map's "BoundMap" boxes. A missile that met its own side too
//   would only be told of contacts it ignores, and in a crowd of its own units those contacts
//   are most of a step's work. Missiles do not meet each other. "Projectile", the layer a
//   missile template is built on, meets nothing until the missile is fired.
// - "Warrior" and "Enemy" meet "Map" only. Units of one side never push each other around:
//   they spawn in a clump at one point and walk at one speed, and solid contacts would scatter
//   them and jam melee units behind each other. Units of opposite sides do not push either:
//   fights are decided by circle queries (which take layer masks, not this matrix), and a
//   melee unit stops at its attack distance, so a solid contact would only shove the front
//   rank around. The map's boundary boxes keep units on the field.
// - Strongholds ("Base_Warrior", "Base_Enemy") meet only missiles: units spawn right in front
//   of their own stronghold and attack the hostile one from their tracking distance.
// - "Default" carries no collider.
// Queries and triggers need no other pair.
struct PhysicsLayersConfig {
  std::vector<std::string> layers;
  std::vector<LayerPair> collisions;

  static constexpr const char* kRecordName = "PhysicsLayersConfig";
  template <class V>
  void Fields(V& v) {
    v("layers", layers, check::layerList);
    v("collisions", collisions, check::LayerPairsOf{&layers});
  }
};

// Index of a layer name, -1 when there is none.
int LayerIndex(const PhysicsLayersConfig& physics, std::string_view name);

// The engine's layer table: the named layers, with exactly the listed pairs colliding.
engine::LayerTable MakeLayerTable(const PhysicsLayersConfig& physics);
