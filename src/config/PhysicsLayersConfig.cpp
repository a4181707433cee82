/*
 * Looks layers up by name and builds the collision table, clearing pairs before enabling the
 * listed ones.
 */
#include "config/PhysicsLayersConfig.h"

int LayerIndex(const PhysicsLayersConfig& physics, std::string_view name) {
  for (size_t i = 0; i < physics.layers.size(); ++i) {
    if (physics.layers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

engine::LayerTable MakeLayerTable(const PhysicsLayersConfig& physics) {
  engine::LayerTable table(physics.layers);
  for (int a = 0; a < table.Count(); ++a) {
    // Starting at a also clears each layer's pair with itself.
    for (int b = a; b < table.Count(); ++b) table.SetCollision(a, b, false);
  }
  for (const auto& pair : physics.collisions) {
    table.SetCollision(LayerIndex(physics, pair.a), LayerIndex(physics, pair.b), true);
  }
  return table;
}
