#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scene object's layer is an index 0..31; masks select sets of layers.
inline constexpr int kMaxLayers = 32;

struct LayerMask {
  uint32_t value = 0;

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kMaxLayers && (value >> layer) & 1u; }
  static constexpr LayerMask Of(int layer) { return {1u << layer}; }
  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

// The project's named layers and which pairs of layers meet in physics.
class LayerTable {
 public:
  LayerTable();  // layer 0 is "Default"; every layer meets every layer
  explicit LayerTable(std::vector<std::string> names);

  // -1 when no layer has this name.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  int Count() const { return static_cast<int>(names_.size()); }

  void SetCollision(int a, int b, bool collide);
  bool Collides(int a, int b) const { return collisionMasks_[a].Contains(b); }
  LayerMask CollisionMask(int layer) const { return collisionMasks_[layer]; }

 private:
  std::vector<std::string> names_;
  LayerMask collisionMasks_[kMaxLayers];
};

}  // namespace engine
