/*
 * Files colliders in one tree per layer, with the layer and proxy id kept in the collider as the
 * record of its place.
 */
#include "platform/physics/LayerIndex.h"

#include "platform/physics/Collider2D.h"

namespace engine {

void LayerIndex::Place(Collider2D& collider, int layer, const b2AABB& box) {
  if (layer < 0 || layer >= kMaxLayers) {
    Remove(collider);
    return;
  }
  if (collider.indexLayer_ == layer) {
    trees_[layer].MoveProxy(collider.indexProxy_, box, b2Vec2_zero);
    return;
  }
  // A proxy id is valid only in its own tree, so the old entry goes first.
  Remove(collider);
  collider.indexProxy_ = trees_[layer].CreateProxy(box, &collider);
  collider.indexLayer_ = layer;
}

void LayerIndex::Remove(Collider2D& collider) {
  if (collider.indexLayer_ < 0) return;
  trees_[collider.indexLayer_].DestroyProxy(collider.indexProxy_);
  collider.indexLayer_ = -1;
  collider.indexProxy_ = -1;
}

}  // namespace engine
