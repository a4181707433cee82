/*
 * Drives the interface from code by sending pointer events and raycasts through the scene's
 * UiSystem, so a press made here takes the same path as one from the window. Click, ElementAt and
 * DrawCanvases look the system up and do nothing without one, while Drag goes through
 * UiSystem::Of, which adds it.
 */
#include "platform/ui/UiActions.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {

Vec2 ScreenCenter(const GameObject& element) {
  const RectTransform* rt = RectTransform::Of(element);
  return rt ? rt->worldCenter() : element.transform().position().xy();
}

GameObject* ElementAt(Scene& scene, Vec2 screenPoint) {
  UiSystem* ui = scene.GetSystem<UiSystem>();
  return ui ? ui->Raycast(screenPoint) : nullptr;
}

bool Click(GameObject& element) {
  UiSystem* ui = element.scene().GetSystem<UiSystem>();
  if (!ui || !element.activeInHierarchy() || !element.IsAlive()) return false;
  const Vec2 at = ScreenCenter(element);
  // The hit is taken before the press is sent, because the handlers may move, hide or destroy the
  // element.
  const GameObject* hit = ui->Raycast(at);
  const bool landed = hit && hit->transform().IsChildOf(element.transform());
  ui->SendPointer({PointerEvent::Kind::Down, at});
  ui->SendPointer({PointerEvent::Kind::Up, at});
  return landed;
}

void Drag(Scene& scene, Vec2 from, Vec2 to, int steps) {
  UiSystem& ui = UiSystem::Of(scene);
  if (steps < 1) steps = 1;
  ui.SendPointer({PointerEvent::Kind::Down, from});
  for (int i = 1; i <= steps; ++i) {
    ui.SendPointer({PointerEvent::Kind::Move, from + (to - from) * (static_cast<float>(i) / steps)});
  }
  ui.SendPointer({PointerEvent::Kind::Up, to});
}

void DrawCanvases(Scene& scene, RenderContext& context) {
  if (UiSystem* ui = scene.GetSystem<UiSystem>()) ui->Draw(context);
}

}  // namespace engine::ui
