#include "platform/engine/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

void Camera::OnEnable() {
  if (gameObject().CompareTag("MainCamera") && !scene().mainCamera()) scene().SetMainCamera(this);
}

void Camera::OnDisable() {
  if (scene().mainCamera() == this) scene().SetMainCamera(nullptr);
}

Vec2 Camera::pixelSize() const { return scene().screenSize(); }

float Camera::aspect() const {
  Vec2 size = pixelSize();
  return size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
}

// The view is centred on the camera; the camera's rotation is not applied (a 2D game's
// camera never turns). z is the distance in front of the camera, as in a screen point.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 eye = transform().position();
  float halfHeight = orthographicSize;
  float halfWidth = orthographicSize * aspect();
  return {eye.x + (viewport.x * 2 - 1) * halfWidth, eye.y + (viewport.y * 2 - 1) * halfHeight, eye.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 eye = transform().position();
  float halfHeight = orthographicSize;
  float halfWidth = orthographicSize * aspect();
  return {((world.x - eye.x) / halfWidth + 1) * 0.5f, ((world.y - eye.y) / halfHeight + 1) * 0.5f, world.z - eye.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  Vec2 size = pixelSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  Vec2 size = pixelSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
