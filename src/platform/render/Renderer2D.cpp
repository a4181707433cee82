/*
 * Draws a scene's 2D components in a repeatable back-to-front order, then the screen-space layers
 * on top. Drawables join the renderer's list when enabled and leave it when disabled; that list
 * has no meaningful order, because Render builds and sorts a fresh set of items each time. Layer
 * names become numeric ids when they are set, so sorting compares numbers. Drawables receive a
 * WorldView, whose DrawSprite turns a transform matrix into a screen rectangle, an angle and
 * mirror flags for the RenderContext.
 */
#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {
namespace {

// Drawables and sorting groups draw from this one counter, so an ungrouped drawable and a group
// cannot tie on creation index in Render's sort.
uint64_t NextCreationIndex() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

// --- Sorting layers --------------------------------------------------------------------------

int SortingLayers::IdOf(std::string_view name) {
  if (name.empty()) return kDefault;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    if (kNames[i] == name) return i;
  }
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second) {
    Log::Warning("no sorting layer \"" + std::string(name) + "\"; it sorts as Default");
  }
  return kDefault;
}

std::string_view SortingLayers::NameOf(int id) {
  return id >= 0 && id < static_cast<int>(std::size(kNames)) ? kNames[id] : kNames[kDefault];
}

// --- World view ------------------------------------------------------------------------------

void WorldView::DrawSprite(RenderContext& context, const Mat4& m, const Sprite& sprite, Vec2 size, Color tint,
                           bool flipX, bool flipY) const {
  // The transform's x and y axes as the camera sees them (z is depth).
  float axx = m.m[0], axy = m.m[1], ayx = m.m[4], ayy = m.m[5];
  // An odd number of mirrorings (a negative scale, a half turn about y) shows the picture
  // mirrored: the x axis is turned back and the picture flipped instead.
  bool mirrored = axx * ayy - axy * ayx < 0;
  // A half turn about y gives the axes (-1, 0) and (0, 1): the determinant is -1, the x axis
  // becomes (1, 0), and the angle below is 0 instead of 180.
  if (mirrored) axx = -axx, axy = -axy;
  float sx = std::sqrt(axx * axx + axy * axy), sy = std::sqrt(ayx * ayx + ayy * ayy);
  float w = size.x * sx * pixelsPerUnit, h = size.y * sy * pixelsPerUnit;
  if (w <= 0 || h <= 0) return;
  // Two mirrorings cancel: a negative x scale together with flipX draws the picture unmirrored.
  bool mirrorX = mirrored != flipX;
  Vec2 pivot = sprite.pivot;
  // The picture flips inside its rectangle, so the pivot must change sides with it: 0.25 becomes
  // 0.75.
  if (mirrorX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  Vec2 at = ToScreen({m.m[12], m.m[13], m.m[14]});
  ScreenRect rect{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
  float angle = std::atan2(axy, axx) * kRadToDeg;
  // Off-screen pictures are skipped; a turned one may reach as far as its diagonal.
  float reach = angle == 0 ? 0 : std::sqrt(w * w + h * h);
  if (rect.x - reach > screenSize.x || rect.x + w + reach < 0 || rect.y - reach > screenSize.y ||
      rect.y + h + reach < 0) {
    return;
  }
  context.DrawSprite(sprite, rect, tint, angle, pivot, mirrorX, flipY);
}

// --- Drawable2D and SortingGroup -------------------------------------------------------------

Drawable2D::Drawable2D() : serial_(NextCreationIndex()) {}

void Drawable2D::SetSortingLayerName(std::string_view name) {
  layerName_ = name;
  layerId_ = SortingLayers::IdOf(name);
}

SortingGroup* Drawable2D::sortingGroup() const { return group_.get(); }

void Drawable2D::OnEnable() {
  if (renderer_) return;
  if (Renderer2D* renderer = scene().GetSystem<Renderer2D>()) renderer->Register(*this);
}

void Drawable2D::OnDisable() {
  if (renderer_) renderer_->Unregister(*this);
}

SortingGroup::SortingGroup() : serial_(NextCreationIndex()) {}

void SortingGroup::SetSortingLayerName(std::string_view name) {
  layerName_ = name;
  layerId_ = SortingLayers::IdOf(name);
}

// --- Renderer2D ------------------------------------------------------------------------------

Renderer2D::Renderer2D(Scene& scene, RenderContext& context, const SpriteAtlas& atlas)
    : scene_(scene), context_(&context), atlas_(&atlas) {
  // Drawables enabled before the system was added take part too.
  for (GameObject* root : scene.Roots()) {
    for (Drawable2D* drawable : root->GetComponentsInChildren<Drawable2D>()) {
      if (drawable->isActiveAndEnabled()) Register(*drawable);
    }
  }
}

Renderer2D::~Renderer2D() {
  // Drawables that outlive the renderer must not reach it from a later OnDisable.
  for (Drawable2D* drawable : drawables_) drawable->renderer_ = nullptr;
}

void Renderer2D::Register(Drawable2D& drawable) {
  if (drawable.renderer_) return;
  drawable.renderer_ = this;
  drawable.group_ = drawable.gameObject().GetComponentInParent<SortingGroup>();
  drawable.slot_ = drawables_.size();
  drawables_.push_back(&drawable);
}

void Renderer2D::Unregister(Drawable2D& drawable) {
  if (drawable.renderer_ != this) return;
  size_t slot = drawable.slot_;
  // The last entry fills the gap and learns its new slot, so removal needs no search or shifting.
  // If the removed drawable is itself the last, it is copied onto itself before the pop.
  drawables_[slot] = drawables_.back();
  drawables_[slot]->slot_ = slot;
  drawables_.pop_back();
  drawable.renderer_ = nullptr;
}

void Renderer2D::AddScreenLayer(ScreenLayer& layer, int order) {
  // Adding a layer again moves it to the new order instead of drawing it twice.
  RemoveScreenLayer(layer);
  auto at = std::upper_bound(screenLayers_.begin(), screenLayers_.end(), order,
                             [](int o, const Layer& l) { return o < l.order; });
  screenLayers_.insert(at, Layer{&layer, order});
}

void Renderer2D::RemoveScreenLayer(ScreenLayer& layer) {
  std::erase_if(screenLayers_, [&](const Layer& l) { return l.layer == &layer; });
}

void Renderer2D::Render() {
  drawn_ = 0;
  if (!enabled_) return;
  RenderContext& context = *context_;
  Vec2 screen = context.screenSize();
  if (Camera* camera = scene_.mainCamera()) {
    context.FillRect({0, 0, screen.x, screen.y}, camera->backgroundColor.WithAlpha(1));
    WorldView view;
    view.eye = camera->transform().position();
    view.screenSize = screen;
    // orthographicSize is half the visible height: 5 on a 720-pixel screen gives 72 pixels per
    // unit. The lower bound prevents a division by zero.
    view.pixelsPerUnit = screen.y / (2 * std::max(camera->orthographicSize, 0.0001f));
    view.atlas = atlas_;

    items_.clear();
    for (Drawable2D* d : drawables_) {
      if (!d->isActiveAndEnabled()) continue;
      SortingGroup* group = d->group_.get();
      // A disabled group no longer holds its members together; they sort by their own values.
      if (group && !group->isActiveAndEnabled()) group = nullptr;
      if (group) {
        items_.push_back({group->sortingLayerId(), group->sortingOrder, group->creationIndex(), d->layerId_,
                          d->sortingOrder, d->serial_, d});
      } else {
        items_.push_back({d->layerId_, d->sortingOrder, d->serial_, 0, 0, d->serial_, d});
      }
    }
    // The serials make the order total, so std::sort need not be stable and drawables with equal
    // layers and orders do not swap places between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      return std::tie(a.outerLayer, a.outerOrder, a.outerSerial, a.innerLayer, a.innerOrder, a.serial) <
             std::tie(b.outerLayer, b.outerOrder, b.outerSerial, b.innerLayer, b.innerOrder, b.serial);
    });
    for (const Item& item : items_) item.drawable->Draw(context, view);
    drawn_ = items_.size();
  }
  // Runs without a main camera too. An index stays usable if DrawScreen adds a layer and the
  // vector reallocates.
  for (size_t i = 0; i < screenLayers_.size(); ++i) screenLayers_[i].layer->DrawScreen(context);
}

}  // namespace engine
