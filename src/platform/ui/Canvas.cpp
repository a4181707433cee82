/*
 * Sizes a root canvas so that its rectangle times its scale covers the screen. Setters that affect
 * the scale only reset fittedScreen_; the new scale takes hold at the next FitToScreen, which
 * otherwise returns early for a screen it has already fitted. Enabling and disabling add the
 * canvas to and remove it from the scene's UiSystem.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Canvas& Canvas::Create(Scene& scene, std::string name, int sortingOrder) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.AddComponent<RectTransform>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  canvas.FitToScreen(scene.screenSize());
  return canvas;
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
  referenceResolution_ = resolution;
  fittedScreen_ = {-1, -1};
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  fittedScreen_ = {-1, -1};
}

void Canvas::SetScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  fittedScreen_ = {-1, -1};
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  // A screen or reference without area gives 1, keeping the logarithms and FitToScreen's division
  // finite.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
  if (scaleMode_ == ScaleMode::Expand) {
    return std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
  }
  const float byWidth = std::log2(screen.x / referenceResolution_.x);
  const float byHeight = std::log2(screen.y / referenceResolution_.y);
  // Blending logarithms lets opposite ratios cancel: at match 0.5, twice the reference width and
  // half its height give 1 and -1, so the scale is 2^0 = 1, not the plain average 1.25.
  return std::exp2(Lerp(byWidth, byHeight, match_));
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Require(gameObject()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::FitToScreen(Vec2 screen) {
  // A nested canvas leaves before fittedScreen_ is recorded, so it can still be fitted if it later
  // becomes a root.
  if (screen == fittedScreen_ || !isRootCanvas()) return;
  fittedScreen_ = screen;
  scaleFactor_ = ScaleFactorFor(screen);
  RectTransform& root = rectTransform();
  root.SetAnchors({0, 0}, {0, 0});
  root.SetPivot({0, 0});
  // In canvas units: 3840 x 2160 at scale 2 gives 1920 x 1080.
  root.SetSizeDelta(screen / scaleFactor_);
  Transform& t = transform();
  if (t.position() != Vec3{}) t.SetPosition({});
  if (t.rotation() != Quat::Identity()) t.SetRotation(Quat::Identity());
  const Vec3 scale{scaleFactor_, scaleFactor_, 1};
  if (t.localScale() != scale) t.SetLocalScale(scale);
}

void Canvas::Awake() {
  RectTransform::Require(gameObject());
  FitToScreen(scene().screenSize());
}

void Canvas::OnEnable() { UiSystem::Of(scene()).Register(*this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = scene().GetSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine
