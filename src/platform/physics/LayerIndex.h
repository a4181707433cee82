#pragma once

#include <box2d/box2d.h>

#include "platform/engine/Layers.h"

namespace engine {

class Collider2D;

// The colliders of a world by layer, one Box2D tree per layer, so that a query for a few layers
// walks only their colliders near its point and not the crowd of every other layer there.
// Physics2D keeps it up to date; it holds each collider's box as its fixture last had it.
class LayerIndex {
 public:
  // Files `collider` under `layer` at `box`; a layer outside 0..31 takes it out.
  void Place(Collider2D& collider, int layer, const b2AABB& box);
  void Remove(Collider2D& collider);

  // Calls `visit` with every filed collider on a layer of `mask` whose box overlaps `box`, layer
  // by layer, until it answers false.
  template <class Visit>
  void Query(const b2AABB& box, LayerMask mask, Visit&& visit) const {
    struct Callback {
      const b2DynamicTree* tree;
      Visit* visit;
      bool goOn = true;
      bool QueryCallback(int32 proxy) { return goOn = (*visit)(*static_cast<Collider2D*>(tree->GetUserData(proxy))); }
    };
    for (int layer = 0; layer < kMaxLayers; ++layer) {
      if (!mask.Contains(layer)) continue;
      Callback callback{&trees_[layer], &visit};
      trees_[layer].Query(&callback, box);
      if (!callback.goOn) return;
    }
  }

 private:
  b2DynamicTree trees_[kMaxLayers];
};

}  // namespace engine
