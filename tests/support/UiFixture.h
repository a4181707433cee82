#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingRenderContext.h"

// A scene with one canvas over the 1920 x 1080 screen and helpers that place elements by
// their screen rectangle (anchored at the parent's bottom-left corner).
class UiFixture : public ::testing::Test {
 protected:
  engine::Scene scene{7};
  engine::FrameLoop loop{scene};
  engine::HeadlessBackend backend;
  engine::UiSystem& ui = engine::UiSystem::Of(scene);
  engine::Canvas& canvas = engine::Canvas::Create(scene, "Canvas");
  RecordingRenderContext context;
  MapSpriteSource sprites;

  UiFixture() { ui.SetSpriteSource(&sprites); }

  void Frame() { backend.RunFrame(loop); }
  void Frames(int n) { backend.RunFrames(loop, n); }
  void Draw() {
    context.Clear();
    ui.Draw(context);
  }

  engine::RectTransform& Root() { return canvas.rectTransform(); }

  // An element whose rectangle is (x, y, w, h) in its parent's rectangle.
  engine::RectTransform& Element(const std::string& name, float x, float y, float w, float h,
                                 engine::RectTransform* parent = nullptr) {
    engine::RectTransform& rt = engine::RectTransform::Create(scene, name, parent ? *parent : Root());
    rt.SetAnchored({0, 0}, {0, 0}, {x, y}, {w, h});
    return rt;
  }
  // An image drawing the sprite of its own name.
  engine::Image& AddImage(const std::string& name, float x, float y, float w, float h,
                          engine::RectTransform* parent = nullptr) {
    engine::Image& image = Element(name, x, y, w, h, parent).gameObject().AddComponent<engine::Image>();
    image.SetSprite(name);
    return image;
  }
  // A button with an image; `clicks` counts its clicks.
  engine::Button& AddButton(const std::string& name, float x, float y, float w, float h, int& clicks,
                            engine::RectTransform* parent = nullptr) {
    engine::Image& image = AddImage(name, x, y, w, h, parent);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  void Press(engine::Vec2 p) { ui.SendPointer({engine::PointerEvent::Kind::Down, p}); }
  void MoveTo(engine::Vec2 p) { ui.SendPointer({engine::PointerEvent::Kind::Move, p}); }
  void Release(engine::Vec2 p) { ui.SendPointer({engine::PointerEvent::Kind::Up, p}); }
  std::string HitName(engine::Vec2 p) {
    engine::GameObject* hit = ui.Raycast(p);
    return hit ? hit->name() : "";
  }
};
