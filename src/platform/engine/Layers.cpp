/*
 * Maps layer names to indices and keeps one 32-bit mask per layer. SetCollision writes both masks
 * of a pair, so whether two layers meet reads the same from either side.
 */
#include "platform/engine/Layers.h"

#include <cassert>

namespace engine {

LayerTable::LayerTable() : LayerTable(std::vector<std::string>{"Default"}) {}

LayerTable::LayerTable(std::vector<std::string> names) : names_(std::move(names)) {
  assert(names_.size() <= kMaxLayers);
  // All 32 masks are filled, not just those of named layers, so an unnamed index also meets every
  // layer.
  for (auto& mask : collisionMasks_) mask = LayerMask::All();
}

int LayerTable::NameToLayer(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < Count() ? names_[layer] : kNone;
}

void LayerTable::SetCollision(int a, int b, bool collide) {
  auto set = [collide](LayerMask& mask, int layer) {
    if (collide) mask.value |= 1u << layer;
    else mask.value &= ~(1u << layer);
  };
  set(collisionMasks_[a], b);
  set(collisionMasks_[b], a);
}

}  // namespace engine
