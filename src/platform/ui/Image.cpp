#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/SpriteSource.h"

namespace engine {

namespace {

// The part of `local` a fill of `amount` from `origin` covers.
Rect2D FilledPart(Rect2D local, float amount, FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Left: local.width *= amount; break;
    case FillOrigin::Right:
      local.x += local.width * (1 - amount);
      local.width *= amount;
      break;
    case FillOrigin::Bottom: local.height *= amount; break;
    case FillOrigin::Top:
      local.y += local.height * (1 - amount);
      local.height *= amount;
      break;
  }
  return local;
}

// The largest rectangle of the sprite's aspect inside `local`, placed by the pivot.
Rect2D FitAspect(Rect2D local, Vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || local.width <= 0 || local.height <= 0) return local;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  const Vec2 pivot{-local.x / local.width, -local.y / local.height};
  if (spriteRatio > local.width / local.height) {
    const float h = local.width / spriteRatio;
    local.y += (local.height - h) * pivot.y;
    local.height = h;
  } else {
    const float w = local.height * spriteRatio;
    local.x += (local.width - w) * pivot.x;
    local.width = w;
  }
  return local;
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Image::FillMethod Image::fillMethod() const {
  return fillOrigin_ == FillOrigin::Left || fillOrigin_ == FillOrigin::Right ? FillMethod::Horizontal
                                                                             : FillMethod::Vertical;
}

void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod()) return;
  fillOrigin_ = method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
}

void Image::Draw(RenderContext& context, const UiDrawState& state) {
  const Color tint = DrawColor(state.alpha);
  if (tint.a <= 0) return;
  const Sprite* sprite = nullptr;
  if (state.sprites && !sprite_.empty()) sprite = state.sprites->Find(sprite_);
  if (sprite && !sprite->valid()) sprite = nullptr;

  UiGeometry g = state.geometry;
  if (sprite && preserveAspect_ && type_ != Type::Sliced) g.local = FitAspect(g.local, sprite->size());

  // A sliced image without a border of its own takes the one its sprite was painted with.
  if (type_ == Type::Sliced && sprite && border_ == SliceBorder{} && sprite->border.any()) border_ = OwnBorder(*sprite);
  if (type_ == Type::Sliced && sprite && border_ != SliceBorder{}) {
    DrawSliced(context, state, *sprite, tint);
    return;
  }
  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0) return;
    if (!sprite) {
      // A plain rectangle is cut to the filled part itself.
      g.local = FilledPart(g.local, fillAmount_, fillOrigin_);
      context.FillRect(g.drawRect(), tint);
      return;
    }
    // A bar painted with rounded or square ends keeps them at any fill: its filled part is
    // drawn sliced at the sprite's border, rather than the whole picture cut off.
    if (sprite->border.any()) {
      if (border_ == SliceBorder{}) border_ = OwnBorder(*sprite);
      UiDrawState filled = state;
      filled.geometry.local = FilledPart(g.local, fillAmount_, fillOrigin_);
      DrawSliced(context, filled, *sprite, tint);
      return;
    }
    context.DrawSprite(*sprite, g.drawRect(), tint, g.angle, g.drawPivot(), g.mirrored, false,
                       SpriteFill{fillAmount_, fillOrigin_});
    return;
  }
  if (sprite) {
    context.DrawSprite(*sprite, g.drawRect(), tint, g.angle, g.drawPivot(), g.mirrored);
  } else {
    context.FillRect(g.drawRect(), tint);
  }
}

Image::SliceBorder Image::OwnBorder(const Sprite& sprite) {
  return {static_cast<float>(sprite.border.left), static_cast<float>(sprite.border.bottom),
          static_cast<float>(sprite.border.right), static_cast<float>(sprite.border.top)};
}

const std::array<Sprite, 9>& Image::SlicesOf(const Sprite& sprite) {
  const RectInt& px = sprite.pixels;
  if (slicedFrom_ == &sprite && slicedPage_ == sprite.page && slicedBorder_ == border_ && slicedPixels_.x == px.x &&
      slicedPixels_.y == px.y && slicedPixels_.w == px.w && slicedPixels_.h == px.h) {
    return slices_;
  }
  slicedFrom_ = &sprite;
  slicedPage_ = sprite.page;
  slicedPixels_ = px;
  slicedBorder_ = border_;
  // Atlas pages run top-down like textures: the sprite's top border is its first rows.
  const int l = std::clamp(static_cast<int>(border_.left), 0, px.w);
  const int r = std::clamp(static_cast<int>(border_.right), 0, px.w - l);
  const int t = std::clamp(static_cast<int>(border_.top), 0, px.h);
  const int b = std::clamp(static_cast<int>(border_.bottom), 0, px.h - t);
  const int xs[4] = {px.x, px.x + l, px.x + px.w - r, px.x + px.w};
  // Row 0 is the bottom row of the picture as shown, which is the last rows of the page.
  const int ys[4] = {px.y + px.h, px.y + px.h - b, px.y + t, px.y};
  const bool ownBorder = border_ == OwnBorder(sprite);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Sprite& part = slices_[row * 3 + col];
      part = sprite;
      // The centre of a panel sliced at its own border is opaque when the panel says so.
      part.opaque = row == 1 && col == 1 && ownBorder && sprite.opaqueCentre;
      part.pixels = {xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
    }
  }
  return slices_;
}

void Image::DrawSliced(RenderContext& context, const UiDrawState& state, const Sprite& sprite, Color tint) {
  const UiGeometry& g = state.geometry;
  const ScreenRect r = g.drawRect();
  // Borders on screen, scaled with the element and shrunk together when they do not fit.
  float left = border_.left * g.scale.x, right = border_.right * g.scale.x;
  float bottom = border_.bottom * g.scale.y, top = border_.top * g.scale.y;
  if (g.mirrored) std::swap(left, right);
  if (left + right > r.w && left + right > 0) {
    const float k = r.w / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.h && bottom + top > 0) {
    const float k = r.h / (bottom + top);
    bottom *= k;
    top *= k;
  }
  float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
  float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};
  // Upright pieces meet on whole pixels: a renderer that rounds each piece on its own would
  // leave hairline gaps between them.
  if (g.angle == 0) {
    for (float& x : xs) x = std::round(x);
    for (float& y : ys) y = std::round(y);
  }
  const Vec2 pivotRel = g.drawPivot();
  const Vec2 pivotPoint{r.x + pivotRel.x * r.w, r.y + pivotRel.y * r.h};
  const auto& parts = SlicesOf(sprite);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const ScreenRect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (piece.w <= 0 || piece.h <= 0) continue;
      // A mirrored image shows the sprite's right column on its left.
      const Sprite& part = parts[row * 3 + (g.mirrored ? 2 - col : col)];
      if (part.pixels.w <= 0 || part.pixels.h <= 0) continue;
      // A flat centre is a fill, far cheaper than a stretched copy on a software screen.
      if (row == 1 && col == 1 && sprite.flatCentre && g.angle == 0 && border_ == OwnBorder(sprite)) {
        const Color c = sprite.centreColor;
        context.FillRect(piece, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        continue;
      }
      const Vec2 piecePivot{(pivotPoint.x - piece.x) / piece.w, (pivotPoint.y - piece.y) / piece.h};
      context.DrawSprite(part, piece, tint, g.angle, piecePivot, g.mirrored);
    }
  }
}

}  // namespace engine
