#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneSystem.h"
#include "platform/render/RenderContext.h"

namespace engine {

class Camera;
class Renderer2D;
class Scene;
class SortingGroup;
class SpriteAtlas;
struct Mat4;

// The named sorting layers, back to front. A name that is not one of them sorts as
// "Default" (with one warning per name).
namespace SortingLayers {
inline constexpr std::string_view kNames[] = {"Background", "Default", "Battle", "BattleForeground", "Effects"};
inline constexpr int kDefault = 1;
int IdOf(std::string_view name);
std::string_view NameOf(int id);
}  // namespace SortingLayers

// The camera's view of the world for one frame: where world points land on the screen.
struct WorldView {
  Vec3 eye;
  Vec2 screenSize;
  float pixelsPerUnit = 1;
  const SpriteAtlas* atlas = nullptr;

  Vec2 ToScreen(Vec3 world) const {
    return {screenSize.x * 0.5f + (world.x - eye.x) * pixelsPerUnit,
            screenSize.y * 0.5f + (world.y - eye.y) * pixelsPerUnit};
  }
  // Draws `sprite` `size` world units large (before the transform's scale) placed by its
  // pivot at the transform's origin, turned, scaled and mirrored as the transform says.
  void DrawSprite(RenderContext& context, const Mat4& localToWorld, const Sprite& sprite, Vec2 size, Color tint,
                  bool flipX, bool flipY) const;
};

// Something of the world that the render system draws: a component with a sorting layer and
// order. It takes part while it is enabled on an active object. Renderers below a
// SortingGroup (found when the renderer is enabled) sort with their group as one unit.
class Drawable2D : public Component {
 public:
  Drawable2D();

  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return layerName_; }
  void SetSortingLayerName(std::string_view name);
  int sortingLayerId() const { return layerId_; }
  SortingGroup* sortingGroup() const;
  uint64_t creationIndex() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

  virtual void Draw(RenderContext& context, const WorldView& view) = 0;

 private:
  friend class Renderer2D;
  std::string layerName_ = "Default";
  int layerId_ = SortingLayers::kDefault;
  uint64_t serial_;
  Renderer2D* renderer_ = nullptr;
  size_t slot_ = 0;
  Ref<SortingGroup> group_;
};

// Makes every renderer below it sort as one unit by the group's layer and order (a unit's
// body, head and weapon stay together); inside the group, renderers sort by their own
// layer and order.
class SortingGroup final : public Component {
 public:
  SortingGroup();
  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return layerName_; }
  void SetSortingLayerName(std::string_view name);
  int sortingLayerId() const { return layerId_; }
  uint64_t creationIndex() const { return serial_; }

 private:
  std::string layerName_ = "Default";
  int layerId_ = SortingLayers::kDefault;
  uint64_t serial_;
};

// Screen-space drawing after the world (the interface toolkit's canvases).
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual void DrawScreen(RenderContext& context) = 0;
};

// The scene's drawing system: once per frame it fills the screen with the main camera's
// background colour, draws every active drawable through the main camera sorted by
// (sorting layer, group order, own order, creation), then calls the screen layers.
class Renderer2D final : public SceneSystem {
 public:
  Renderer2D(Scene& scene, RenderContext& context, const SpriteAtlas& atlas);
  ~Renderer2D() override;

  void Render() override;

  // Screen layers draw in ascending `order`, and in registration order among equals. A
  // layer must be removed before it goes away.
  void AddScreenLayer(ScreenLayer& layer, int order = 0);
  void RemoveScreenLayer(ScreenLayer& layer);

  // A disabled renderer draws nothing (a headless run renders only the frame it saves).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  RenderContext& context() const { return *context_; }
  const SpriteAtlas& atlas() const { return *atlas_; }
  size_t drawableCount() const { return drawables_.size(); }
  // Drawables drawn by the last Render.
  size_t drawnLastFrame() const { return drawn_; }

 private:
  friend class Drawable2D;
  void Register(Drawable2D& drawable);
  void Unregister(Drawable2D& drawable);

  struct Item {
    int outerLayer, outerOrder;
    uint64_t outerSerial;
    int innerLayer, innerOrder;
    uint64_t serial;
    Drawable2D* drawable;
  };
  struct Layer {
    ScreenLayer* layer;
    int order;
  };

  Scene& scene_;
  RenderContext* context_;
  const SpriteAtlas* atlas_;
  std::vector<Drawable2D*> drawables_;
  std::vector<Item> items_;
  std::vector<Layer> screenLayers_;
  size_t drawn_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
