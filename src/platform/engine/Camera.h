#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// An orthographic camera looking down +z. Viewport points run 0..1 across the game's
// screen (left to right, bottom to top); screen points are pixels with y up, as the
// interface canvas measures them. The enabled camera tagged "MainCamera" is the scene's
// main camera.
class Camera : public Component {
 public:
  // Half the height of the view, in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor{0.12f, 0.14f, 0.18f, 1};

  void OnEnable() override;
  void OnDisable() override;

  float aspect() const;
  Vec2 pixelSize() const;

  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
};

}  // namespace engine
