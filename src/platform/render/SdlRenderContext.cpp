/*
 * Draws sprites, nine-piece panels, rectangles and text through an SDL renderer. Callers give
 * rectangles with y pointing up, and each drawing method converts them to SDL's y-down coordinates
 * just before the SDL call. Create finds the fonts and starts the font library, and UseAtlas must
 * then upload the atlas pages before sprites can appear. PushClip and PopClip keep a stack whose
 * top sets SDL's clip and the clipEmpty_ flag that the drawing methods test first. Text goes
 * through a most-recently-used cache: GetLayout finds or builds a layout, DrawText makes its
 * textures on first use, and TrimTextCache drops the oldest entries.
 */
#include "platform/render/SdlRenderContext.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/render/SizedSpriteCopies.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TrueType.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "DejaVuSans.ttf";
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
constexpr size_t kMaxFonts = 32;
constexpr size_t kMaxTextEntries = 4096;
constexpr int kMaxFontSize = 512;

// Clamps first, so a channel outside 0 to 1 cannot wrap around in the byte, then rounds to
// nearest: 0.5 becomes 128.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A piece of text in one style, as the rich-text tags leave it.
struct Run {
  // A view into the parsed string, so a run must not be used after that string is gone.
  std::string_view text;
  bool bold = false;
  bool hasColor = false;
  Color color;
  float size = 0;  // a <size=N> tag's N; 0 for the text's own size
};

// The value of a tag such as color=... or size=..., without the quotes it may stand in.
std::string_view TagValue(std::string_view value) {
  // The length test keeps a single quote character from counting as both ends of a pair. Quotes
  // that do not match stay in the value, which then fails to parse.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// A <size=N> tag's N: a number of pixels from above 0 to the largest font size.
bool ParseSize(std::string_view text, float& out) {
  // The whole value must be consumed: with the fixed format "1e2" stops at the e and is refused,
  // as is "12px". The range test also refuses "nan" and "inf", which from_chars accepts. `out` may
  // have been written even when the result is false.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
  return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= kMaxFontSize;
}

bool ParseHex(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return false;
  // Six digits carry no alpha, so an opaque one is appended: FF8000 becomes FF8000FF, and both
  // lengths unpack the same way below.
  if (hex.size() == 6) value = (value << 8) | 0xFF;
  out = {static_cast<float>((value >> 24) & 0xFF) / 255.0f, static_cast<float>((value >> 16) & 0xFF) / 255.0f,
         static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f};
  return true;
}

// Names match exactly, in lower case. On a miss `out` is left alone and ParseRuns keeps the tag as
// visible text.
bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    std::string_view name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {
      {"red", 0xFF0000},    {"yellow", 0xFFFF00}, {"green", 0x008000}, {"blue", 0x0000FF},
      {"orange", 0xFFA500}, {"purple", 0x800080}, {"black", 0x000000}, {"grey", 0x808080},
      {"gray", 0x808080},   {"white", 0xFFFFFF},  {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF},
  };
  for (const Named& n : kNames) {
    if (n.name == name) {
      out = {static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f,
             static_cast<float>(n.rgb & 0xFF) / 255.0f, 1};
      return true;
    }
  }
  return false;
}

// Splits `text` at its <color=...>, </color>, <b>, </b>, <size=N> and </size> tags. Anything
// else that looks like a tag is kept as text.
void ParseRuns(std::string_view text, bool rich, bool baseBold, std::vector<Run>& out) {
  out.clear();
  if (!rich) {
    out.push_back({text, baseBold, false, {}, 0});
    return;
  }
  // Open tags are stacked so that a closing tag returns to the enclosing value: after
  // <size=20>a<size=30>b</size>, text is 20 again.
  std::vector<Color> colors;
  std::vector<float> sizes;
  int boldDepth = 0;
  size_t start = 0, i = 0;
  // Emits the text since the last tag in the style now in force, so each tag must flush before it
  // changes the stacks. Adjacent tags leave nothing between them and add no run.
  auto flush = [&](size_t end) {
    if (end > start) {
      out.push_back({text.substr(start, end - start), baseBold || boldDepth > 0, !colors.empty(),
                     colors.empty() ? Color{} : colors.back(), sizes.empty() ? 0 : sizes.back()});
    }
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i);
    // No '>' remains, so no further tag can be complete; the final flush emits the rest as text.
    if (close == std::string_view::npos) break;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool known = true;
    Color color;
    if (tag == "b") {
      flush(i);
      ++boldDepth;
    } else if (tag == "/b") {
      flush(i);
      // A stray </b> must not push the depth below zero, or the next <b> would have no effect.
      boldDepth = std::max(0, boldDepth - 1);
    } else if (tag == "/color") {
      flush(i);
      if (!colors.empty()) colors.pop_back();
    } else if (tag.starts_with("color=")) {
      const std::string_view value = TagValue(tag.substr(6));
      known = value.starts_with('#') ? ParseHex(value.substr(1), color) : NamedColor(value, color);
      if (known) {
        flush(i);
        colors.push_back(color);
      }
    } else if (tag == "/size") {
      flush(i);
      if (!sizes.empty()) sizes.pop_back();
    } else if (tag.starts_with("size=")) {
      float size = 0;
      known = ParseSize(TagValue(tag.substr(5)), size);
      if (known) {
        flush(i);
        sizes.push_back(size);
      }
    } else {
      known = false;
    }
    if (known) {
      i = close + 1;
      start = i;
    } else {
      // Steps over the '<' alone, since a real tag may start before the '>' that was found: in
      // "<<b>x" the first try reads "<b" and fails, and the second finds <b>. `start` stays put,
      // so the skipped character is still emitted.
      ++i;
    }
  }
  flush(text.size());
}

}  // namespace

// --- Creation --------------------------------------------------------------------------------

std::vector<std::filesystem::path> SdlRenderContext::FontSearchFolders() {
  // Order is priority, as Create takes the first folder that holds both fonts; the environment
  // variable therefore overrides the system folders.
  std::vector<std::filesystem::path> folders;
  if (const char* env = std::getenv("WARLANES_FONT_DIR"); env && *env) folders.emplace_back(env);
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  folders.emplace_back("/usr/share/fonts/dejavu");
  folders.emplace_back("/usr/share/fonts/TTF");
  folders.emplace_back("/usr/local/share/fonts");
  if (char* base = SDL_GetBasePath()) {
    folders.emplace_back(std::filesystem::path(base) / "fonts");
    // SDL allocates the base path and leaves it to the caller to free.
    SDL_free(base);
  }
  return folders;
}

std::unique_ptr<SdlRenderContext> SdlRenderContext::Create(SDL_Renderer* renderer, const Options& options,
                                                           std::string& error) {
  if (!renderer) {
    error = "no renderer to draw with";
    return nullptr;
  }
  // An explicit font folder replaces the search altogether: if the fonts are not there, creation
  // fails instead of falling back to the system folders.
  std::vector<std::filesystem::path> folders =
      options.fontDir.empty() ? FontSearchFolders() : std::vector<std::filesystem::path>{options.fontDir};
  std::filesystem::path found;
  for (const auto& folder : folders) {
    std::error_code ec;
    // Both files must be in the same folder. The error_code overloads make an unreadable folder
    // count as a miss instead of throwing.
    if (std::filesystem::is_regular_file(folder / kRegularFont, ec) &&
        std::filesystem::is_regular_file(folder / kBoldFont, ec)) {
      found = folder;
      break;
    }
  }
  if (found.empty()) {
    error = std::string("cannot find the fonts ") + kRegularFont + " and " + kBoldFont + " in";
    for (const auto& folder : folders) {
      error += ' ';
      error += folder.string();
    }
    error += " (install the fonts-dejavu-core package, or name their folder in WARLANES_FONT_DIR)";
    return nullptr;
  }
  const TrueType* ttf = TrueType::Get();
  if (!ttf) {
    error = std::string("cannot load the font library: ") + SDL_GetError();
    return nullptr;
  }
  if (ttf->Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlRenderContext> context(new SdlRenderContext());
  context->ttf_ = ttf;
  // Set before the fonts are opened, so that a failure further down still shuts the library down
  // through the destructor.
  context->ownsTtf_ = true;
  context->renderer_ = renderer;
  context->options_ = options;
  context->screenSize_ = options.screenSize;
  context->regularPath_ = found / kRegularFont;
  context->boldPath_ = found / kBoldFont;
  SDL_RendererInfo info;
  // Ready-scaled copies are kept for the software renderer alone, and only with a positive byte
  // budget. Elsewhere sizedCopies_ stays null and SizedCopy returns at once.
  if (options.sizedCopyBytes > 0 && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    context->sizedCopies_ = std::make_unique<SizedSpriteCopies>(options.sizedCopyBytes);
  }
  // Opens both faces now so that a damaged font file is reported here and not at the first text
  // drawn. The two fonts stay in the cache.
  if (!context->Font(16, false) || !context->Font(16, true)) {
    error = "cannot open the fonts in " + found.string() + ": " + TTF_GetError();
    return nullptr;
  }
  return context;
}

SdlRenderContext::~SdlRenderContext() {
  // Textures go first, then the fonts, and the library last, because SDL_ttf fonts must be closed
  // before it quits. The SDL renderer is not destroyed here; it belongs to the caller and must
  // still exist at this point, since textures cannot outlive it.
  sizedCopies_.reset();
  for (CacheEntry& entry : textEntries_) ReleaseLayout(entry.layout);
  for (SDL_Texture* page : pages_) SDL_DestroyTexture(page);
  for (auto& [key, font] : fonts_) ttf_->CloseFont(font);
  if (ownsTtf_) ttf_->Quit();
}

bool SdlRenderContext::UseAtlas(const SpriteAtlas& atlas, std::string& error) {
  // The new atlas replaces the old one. If a texture cannot be made, the pages created so far
  // remain, and sprites on later pages are skipped by the page test in DrawSprite.
  for (SDL_Texture* page : pages_) SDL_DestroyTexture(page);
  pages_.clear();
  for (const AtlasPage& page : atlas.pages()) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    if (!texture) {
      error = std::string("cannot make an atlas texture: ") + SDL_GetError();
      return false;
    }
    // The last argument is the length of a row in bytes, at four bytes per RGBA pixel.
    SDL_UpdateTexture(texture, nullptr, page.pixels.data(), page.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    pages_.push_back(texture);
  }
  if (sizedCopies_) sizedCopies_->UsePages(renderer_, atlas.pages());
  return true;
}

// --- Sprites and rectangles ------------------------------------------------------------------

void SdlRenderContext::Blit(SDL_Texture* texture, int sx, int sy, int sw, int sh, const ScreenRect& dst, Color tint) {
  // Sliced sprites rely on this test: a border of zero width yields empty pieces that must be
  // skipped. The clip flag is not tested here, so callers do that before they call.
  if (sw <= 0 || sh <= 0 || dst.w <= 0 || dst.h <= 0) return;
  // Tint and alpha are state of the texture, which many draws share, so they are set for every
  // copy.
  SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
  SDL_Rect src{sx, sy, sw, sh};
  SDL_FRect to{dst.x, ToSdlY(dst.y, dst.h), dst.w, dst.h};
  SDL_RenderCopyF(renderer_, texture, &src, &to);
}

void SdlRenderContext::DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angleDegrees,
                                  Vec2 pivot, bool flipX, bool flipY, SpriteFill fill) {
  // A negative page number turns into a huge unsigned value in the cast, so one comparison refuses
  // both ends of the range.
  if (clipEmpty_ || !sprite.valid() || static_cast<size_t>(sprite.page) >= pages_.size() || tint.a <= 0) return;
  if (rect.w == 0 || rect.h == 0) return;
  SDL_Texture* texture = pages_[static_cast<size_t>(sprite.page)];
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0) return;

  float sx = static_cast<float>(sprite.pixels.x), sy = static_cast<float>(sprite.pixels.y);
  float sw = static_cast<float>(sprite.pixels.w), sh = static_cast<float>(sprite.pixels.h);
  ScreenRect dst = rect;
  if (amount < 1) {
    // The part that stays is measured on the screen; in the picture it is on the other side
    // when the picture is mirrored that way.
    switch (fill.origin) {
      // With a 64-pixel picture at x 100, drawn 200 wide at an amount of 0.25, the screen part is
      // 50 wide and the source part 16. Unmirrored the source starts at 100, mirrored at 148. In
      // each case the source start must move before its size shrinks, since the shift uses the
      // full size.
      case FillOrigin::Left:
        dst.w *= amount;
        if (flipX) sx += sw * (1 - amount);
        sw *= amount;
        break;
      case FillOrigin::Right:
        dst.x += dst.w * (1 - amount);
        dst.w *= amount;
        if (!flipX) sx += sw * (1 - amount);
        sw *= amount;
        break;
      case FillOrigin::Bottom:
        dst.h *= amount;
        // Picture rows run downwards while the screen's y runs upwards, so the bottom part of an
        // unflipped picture is at the end of its rows.
        if (!flipY) sy += sh * (1 - amount);
        sh *= amount;
        break;
      case FillOrigin::Top:
        dst.y += dst.h * (1 - amount);
        dst.h *= amount;
        if (flipY) sy += sh * (1 - amount);
        sh *= amount;
        break;
    }
  }
  // At least one source pixel is kept, so a sliver of a fill still has something to show: 64
  // pixels at an amount of 0.005 would round to 0.
  SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
               std::max(1, static_cast<int>(std::lround(sw))), std::max(1, static_cast<int>(std::lround(sh)))};
  SDL_FRect to{dst.x, ToSdlY(dst.y, dst.h), dst.w, dst.h};
  SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // An opaque picture drawn at full strength needs no blending, which spares the software
  // renderer most of the work of a full-screen background.
  const bool plain = sprite.opaque && tint.a >= 1 && flip == 0;
  SDL_FRect at;
  if (angleDegrees == 0) {
    // The copy already has the tint, the mirroring and the size in its pixels, so only alpha and
    // blending are set before it is drawn. `at` may differ slightly from `to`, and has meaning
    // only when a copy is returned.
    if (SDL_Texture* copy = SizedCopy(sprite.page, src, to, flipX, flipY, tint, at)) {
      SDL_SetTextureAlphaMod(copy, ToByte(tint.a));
      SDL_SetTextureBlendMode(copy, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopyF(renderer_, copy, nullptr, &at);
      return;
    }
  }
  if (angleDegrees == 0 && flip == 0) {
    // The page is shared with sprites that have transparent parts, so blending is switched back on
    // right after the copy.
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, texture, &src, &to);
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return;
  }
  // The turning point is the pivot of the whole rectangle, also when only a part is drawn.
  float pivotX = rect.x + pivot.x * rect.w, pivotY = rect.y + pivot.y * rect.h;
  // SDL wants the turning point relative to the top left corner of `to`, with y down. For a
  // rectangle at y 100, 50 high, with pivot 0.5 on a 720-pixel screen, the pivot is at 595 from
  // the top, and with to.y at 570 the centre is 25.
  SDL_FPoint center{pivotX - to.x, (screenSize_.y - pivotY) - to.y};
  // SDL turns clockwise on the screen; the game's angles turn counter-clockwise.
  SDL_RenderCopyExF(renderer_, texture, &src, &to, -angleDegrees, &center, static_cast<SDL_RendererFlip>(flip));
}

// Returns a texture already scaled to the output size, or null when the caller must draw from the
// atlas page. A copy is used only where it would land on the same pixels as the renderer's own
// scaling, which is why so many cases are turned down.
SDL_Texture* SdlRenderContext::SizedCopy(int page, const SDL_Rect& src, const SDL_FRect& to, bool flipX, bool flipY,
                                         Color tint, SDL_FRect& at) {
  if (!sizedCopies_) return nullptr;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (scaleX <= 0 || scaleY <= 0) return nullptr;
  // The renderer scales at most 65535 pixels a side; what lies beyond (or is no number) is
  // left to it.
  constexpr float kReach = 65535;
  // Written as a negated "all below" test because comparisons with NaN are false, so NaN ends up
  // in the return. It also bounds the values before the casts to int further down.
  if (!(std::fabs(to.x * scaleX) < kReach && std::fabs(to.y * scaleY) < kReach && to.w * scaleX < kReach &&
        to.h * scaleY < kReach)) {
    return nullptr;
  }
  // Where the renderer would cut a picture to its clip, it scales the cut part alone, which a
  // copy cannot match: only pictures inside the clip (with a margin of output pixels for its
  // rounding) are copied, and unmirrored ones that reach past the screen's edge, which it
  // scales whole before cutting.
  float left = 0, top = 0, right = static_cast<float>(viewport.w), bottom = static_cast<float>(viewport.h);
  if (!clips_.empty()) {
    const ScreenRect& clip = clips_.back();
    // Edges are rounded outwards exactly as ApplyClip does, so this is the clip that SDL really
    // uses.
    left = std::max(left, std::floor(clip.x));
    right = std::min(right, std::ceil(clip.x + clip.w));
    top = std::max(top, std::floor(ToSdlY(clip.y, clip.h)));
    bottom = std::min(bottom, std::ceil(screenSize_.y - clip.y));
  }
  // Four output pixels expressed in logical units, plus one logical unit: at a scale of 2 the
  // margin is 3.
  const float marginX = 4 / scaleX + 1, marginY = 4 / scaleY + 1;
  const bool insideClip = to.x >= left + marginX && to.x + to.w <= right - marginX && to.y >= top + marginY &&
                          to.y + to.h <= bottom - marginY;
  // Holds whatever changes the copy's pixels. Alpha is left out because it is applied when
  // drawing, so a fading sprite keeps using one copy. Tints are compared as bytes, so differences
  // too small to show share a copy.
  SizedSpriteCopies::Key key{.page = page,
                             .srcX = src.x,
                             .srcY = src.y,
                             .srcW = src.w,
                             .srcH = src.h,
                             .tintR = ToByte(tint.r),
                             .tintG = ToByte(tint.g),
                             .tintB = ToByte(tint.b)};
  if (!flipX && !flipY) {
    // Placed as the renderer places a copy: the logical rectangle scaled, then cut to pixels.
    key.w = static_cast<int>(to.w * scaleX);
    key.h = static_cast<int>(to.h * scaleY);
    // Drawn pixel for pixel and untinted already.
    if (key.w == src.w && key.h == src.h && (key.tintR & key.tintG & key.tintB) == 255) return nullptr;
    // Not inside the clip: a copy is still allowed if the picture runs over the output's edge. One
    // that lies fully within the output goes back to the renderer, which may be cutting it to the
    // clip.
    if (!insideClip) {
      // The output rectangle as the renderer cuts it to pixels, from an unshifted viewport.
      int outW = 0, outH = 0;
      if (viewport.x != 0 || viewport.y != 0 || SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return nullptr;
      const int x = static_cast<int>(to.x * scaleX), y = static_cast<int>(to.y * scaleY);
      if (x >= 0 && y >= 0 && x + key.w <= outW && y + key.h <= outH) return nullptr;
    }
    at = to;
  } else {
    // A mirrored copy is cut to logical pixels first and scaled to the output last, from the
    // viewport's corner: only an unshifted viewport lands it where a plain copy lands.
    if (!insideClip || viewport.x != 0 || viewport.y != 0) return nullptr;
    key.flipX = flipX;
    key.flipY = flipY;
    // Cutting before scaling can give another size than above: a width of 33.5 at scale 2 is 33
    // logical and 66 output pixels here, but 67 for an unmirrored copy.
    key.logicalW = static_cast<int>(to.w);
    key.logicalH = static_cast<int>(to.h);
    key.w = static_cast<int>(static_cast<float>(key.logicalW) * scaleX);
    key.h = static_cast<int>(static_cast<float>(key.logicalH) * scaleY);
    at = {static_cast<float>(static_cast<int>(to.x)), static_cast<float>(static_cast<int>(to.y)),
          static_cast<float>(key.logicalW), static_cast<float>(key.logicalH)};
  }
  // Less than one output pixel leaves nothing to store.
  if (key.w <= 0 || key.h <= 0) return nullptr;
  return sizedCopies_->Find(key);
}

// Cuts the picture into a 3 by 3 grid. Corners keep their own size times borderScale, edges
// stretch along one direction and the middle along both.
void SdlRenderContext::DrawSlicedSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float borderScale) {
  if (!sprite.border.any()) {
    DrawSprite(sprite, rect, tint);
    return;
  }
  if (clipEmpty_ || !sprite.valid() || static_cast<size_t>(sprite.page) >= pages_.size() || tint.a <= 0) return;
  SDL_Texture* texture = pages_[static_cast<size_t>(sprite.page)];
  const SpriteBorder& b = sprite.border;
  float l = static_cast<float>(b.left) * borderScale, r = static_cast<float>(b.right) * borderScale;
  float bottom = static_cast<float>(b.bottom) * borderScale, top = static_cast<float>(b.top) * borderScale;
  // Borders wider than the rectangle shrink together.
  if (l + r > rect.w && l + r > 0) {
    // Two borders of 20 in a rectangle 30 wide get k = 0.75 and become 15 each, so they meet
    // without overlapping and the middle column vanishes.
    float k = rect.w / (l + r);
    l *= k, r *= k;
  }
  if (bottom + top > rect.h && bottom + top > 0) {
    float k = rect.h / (bottom + top);
    bottom *= k, top *= k;
  }
  const RectInt& p = sprite.pixels;
  // A picture at x 100, 48 wide with borders of 16, is cut at 100, 116 and 132 into three columns
  // of 16.
  const int srcX[3] = {p.x, p.x + b.left, p.x + p.w - b.right};
  const int srcW[3] = {b.left, p.w - b.left - b.right, b.right};
  // Source rows from the top of the picture; destination rows from the bottom of the screen.
  const int srcY[3] = {p.y + p.h - b.bottom, p.y + b.top, p.y};
  const int srcH[3] = {b.bottom, p.h - b.top - b.bottom, b.top};
  // The pieces meet on whole pixels, so that no rounding leaves a hairline gap between them.
  const float xs[4] = {std::round(rect.x), std::round(rect.x + l), std::round(rect.x + rect.w - r),
                       std::round(rect.x + rect.w)};
  const float ys[4] = {std::round(rect.y), std::round(rect.y + bottom), std::round(rect.y + rect.h - top),
                       std::round(rect.y + rect.h)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Blit(texture, srcX[col], srcY[row], srcW[col], srcH[row],
           {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, tint);
    }
  }
}

void SdlRenderContext::FillRect(const ScreenRect& rect, Color color) {
  if (clipEmpty_ || color.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  // An opaque colour overwrites what is below it, so the blending work is saved.
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_FRect to{rect.x, ToSdlY(rect.y, rect.h), rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &to);
}

// --- Clipping --------------------------------------------------------------------------------

void SdlRenderContext::PushClip(const ScreenRect& rect) {
  // A new clip is cut to the one below it on the stack, so nested clips can narrow the drawing
  // area but not widen it.
  ScreenRect r = rect;
  if (!clips_.empty()) {
    const ScreenRect& top = clips_.back();
    float x0 = std::max(r.x, top.x), y0 = std::max(r.y, top.y);
    float x1 = std::min(r.x + r.w, top.x + top.w), y1 = std::min(r.y + r.h, top.y + top.h);
    // Rectangles that do not overlap would give a negative size; it is held at zero, which
    // ApplyClip can then see as empty.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  ApplyClip();
}

void SdlRenderContext::PopClip() {
  // With nothing on the stack, an extra pop just leaves drawing unclipped.
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderContext::ApplyClip() {
  if (clips_.empty()) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ScreenRect& r = clips_.back();
  // Rounds outwards, so partly covered pixels still show: from 10.4 with a width of 20 the clip
  // runs from 10 to 31.
  int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
  int top = static_cast<int>(std::floor(ToSdlY(r.y, r.h))), bottom = static_cast<int>(std::ceil(screenSize_.y - r.y));
  clipEmpty_ = x1 <= x0 || bottom <= top;
  // SDL's clip keeps its previous value here; the drawing methods draw nothing while clipEmpty_ is
  // set, and the next push or pop works everything out again.
  if (clipEmpty_) return;
  SDL_Rect clip{x0, top, x1 - x0, bottom - top};
  SDL_RenderSetClipRect(renderer_, &clip);
}

// --- Text ------------------------------------------------------------------------------------

TTF_Font* SdlRenderContext::Font(int size, bool bold) {
  FontKey key{size, bold};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (fonts_.size() >= kMaxFonts) {
    // Sizes come and go with world text; keep the cache small. Layouts do not hold fonts.
    auto victim = fonts_.begin();
    // The requested size's other face is spared, as it is likely to be needed together with this
    // one. A size has two faces at most and the requested one is absent, so one step always
    // reaches another size.
    if (victim->first.size == size) ++victim;
    ttf_->CloseFont(victim->second);
    fonts_.erase(victim);
  }
  TTF_Font* font = ttf_->OpenFont((bold ? boldPath_ : regularPath_).c_str(), size);
  // A failure is not remembered: every later request for this font tries the file again and logs
  // again.
  if (!font) {
    Log::Error(std::string("cannot open the font ") + (bold ? boldPath_ : regularPath_).string() + ": " +
               TTF_GetError());
    return nullptr;
  }
  fonts_.emplace(key, font);
  return font;
}

// Works in two passes: first the runs are broken into lines using estimated widths, then each line
// is trimmed, measured exactly and placed. No textures are made here, so measuring text stays
// cheap.
void SdlRenderContext::BuildLayout(Layout& out, std::string_view utf8, int fontSize, const TextStyle& style,
                                   float wrapWidth) {
  out = Layout{};
  out.fontSize = fontSize;
  TTF_Font* regular = Font(fontSize, false);
  // Without a font the layout has no lines and zero size, so DrawText draws nothing from it.
  if (!regular) return;
  out.lineHeight = static_cast<float>(ttf_->FontLineSkip(regular));
  // Kept between calls to reuse its memory. The old runs point into earlier strings, but ParseRuns
  // clears them before adding new ones.
  thread_local std::vector<Run> runs;
  ParseRuns(utf8, style.richText, style.bold, runs);

  // A sized run's font grows with the element, as the text's own size does.
  auto sizeOf = [&](const Run& run) {
    // A <size=20> tag with a sizeScale of 1.5 opens a 30-pixel font. The element's own size
    // arrives ready to use and is not scaled again.
    if (run.size <= 0) return fontSize;
    return std::clamp(static_cast<int>(std::lround(run.size * style.sizeScale)), 1, kMaxFontSize);
  };
  std::string word;
  auto width = [&](const std::string& text, bool boldText, int size) {
    int w = 0, h = 0;
    TTF_Font* font = Font(size, boldText);
    if (font && !text.empty()) ttf_->SizeUTF8(font, text.c_str(), &w, &h);
    return w;
  };
  out.lines.emplace_back();
  float lineWidth = 0;  // running estimate for wrapping
  // Joins text to the last segment when the style is the same, so a line of plain words becomes
  // one segment and later one texture. Colours are compared only when a tag set them.
  auto append = [&](const Run& run, int size, const std::string& text) {
    Line& line = out.lines.back();
    if (!line.segments.empty()) {
      Segment& last = line.segments.back();
      if (last.bold == run.bold && last.fontSize == size && last.hasColor == run.hasColor &&
          (!run.hasColor || last.color == run.color)) {
        last.text += text;
        return;
      }
    }
    Segment seg;
    seg.text = text;
    seg.bold = run.bold;
    seg.hasColor = run.hasColor;
    seg.color = run.color;
    seg.fontSize = size;
    line.segments.push_back(std::move(seg));
  };
  for (const Run& run : runs) {
    const int size = sizeOf(run);
    size_t i = 0;
    const std::string_view t = run.text;
    while (i < t.size()) {
      // Each newline starts a line even if the current one is empty: "a\n\nb" gives three lines,
      // and the middle one still takes up height.
      if (t[i] == '\n') {
        out.lines.emplace_back();
        lineWidth = 0;
        ++i;
        continue;
      }
      // Cuts the run into alternating stretches of spaces and of other characters, so that a line
      // can break between words.
      bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
      word.assign(t.substr(i, j - i));
      i = j;
      int w = width(word, run.bold, size);
      bool lineEmpty = out.lines.back().segments.empty();
      if (space) {
        // When wrapping is on, spaces at the start of any line but the first are dropped,
        // including those right after a newline.
        if (wrapWidth > 0 && lineEmpty && out.lines.size() > 1) continue;  // no leading space after a wrap
        append(run, size, word);
        lineWidth += static_cast<float>(w);
        continue;
      }
      // With a limit of 100, a word of 30 after 80 moves to a new line. A word that is wider than
      // the limit is not broken: it stands on a line of its own and sticks out.
      if (wrapWidth > 0 && !lineEmpty && lineWidth + static_cast<float>(w) > wrapWidth) {
        out.lines.emplace_back();
        lineWidth = 0;
      }
      append(run, size, word);
      lineWidth += static_cast<float>(w);
    }
  }
  // Exact widths and places: trailing spaces do not count for alignment. A line is as tall
  // as its largest font, and its segments share one baseline.
  const float baseAscent = static_cast<float>(ttf_->FontAscent(regular));
  float top = 0;
  for (Line& line : out.lines) {
    // Removes trailing spaces when wrapping, going back through segments that become empty.
    // Without wrapping the spaces stay and count towards the width.
    while (!line.segments.empty()) {
      std::string& text = line.segments.back().text;
      while (!text.empty() && text.back() == ' ' && wrapWidth > 0) text.pop_back();
      if (!text.empty()) break;
      line.segments.pop_back();
    }
    float x = 0;
    // A blank line takes the element's own line height. Other lines start at zero, so a line
    // written wholly in a smaller size is also less tall.
    line.height = line.segments.empty() ? out.lineHeight : 0;
    line.ascent = line.segments.empty() ? baseAscent : 0;
    for (Segment& seg : line.segments) {
      seg.x = x;
      // Measured again because segments were joined word by word and may have lost spaces; summed
      // word widths need not equal the width of the joined text.
      seg.width = width(seg.text, seg.bold, seg.fontSize);
      x += static_cast<float>(seg.width);
      if (TTF_Font* font = Font(seg.fontSize, seg.bold)) {
        seg.ascent = ttf_->FontAscent(font);
        line.height = std::max(line.height, static_cast<float>(ttf_->FontLineSkip(font)));
        line.ascent = std::max(line.ascent, static_cast<float>(seg.ascent));
      }
    }
    line.width = x;
    // Measured downwards from the top of the text block; DrawText subtracts it from a y that
    // points up.
    line.top = top;
    top += line.height;
    out.size.x = std::max(out.size.x, x);
  }
  out.size.y = top;
}

// Returns the cached layout or builds one, and puts it at the front of the list. The reference
// holds until the entry is evicted, so callers finish with it before they trim the cache.
SdlRenderContext::Layout& SdlRenderContext::GetLayout(std::string_view utf8, int fontSize, const TextStyle& style,
                                                      float wrapWidth) {
  scratchKey_.assign(utf8);
  char buffer[80];
  // The wrap width is cut to whole pixels both in the key and for BuildLayout below, so equal keys
  // mean equal layouts: 300.2 and 300.9 share one.
  int wrap = wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0;
  auto end = std::to_chars(buffer, buffer + sizeof buffer, fontSize).ptr;
  *end++ = style.bold ? 'b' : 'r';
  *end++ = style.richText ? 't' : 'p';
  end = std::to_chars(end, buffer + sizeof buffer, wrap).ptr;
  *end++ = 's';
  end = std::to_chars(end, buffer + sizeof buffer, style.sizeScale).ptr;
  // The text is followed by a separator and the settings that shape the layout. Size 24, regular,
  // rich, wrapped at 300 with scale 1 adds "24rt300s1". Colour and alignment are missing on
  // purpose, because DrawText applies them, so a change of colour reuses the entry.
  scratchKey_.push_back('\x1f');
  scratchKey_.append(buffer, end);
  auto it = textIndex_.find(std::string_view(scratchKey_));
  if (it != textIndex_.end()) {
    // Splicing relinks the list node without moving it, so the index's iterators and its views of
    // the key stay valid.
    textEntries_.splice(textEntries_.begin(), textEntries_, it->second);
    return it->second->layout;
  }
  textEntries_.push_front(CacheEntry{scratchKey_, {}});
  CacheEntry& entry = textEntries_.front();
  // The index key is a view of the string inside the list entry, not a second copy. The entry's
  // key must therefore not change while it is indexed.
  textIndex_.emplace(std::string_view(entry.key), textEntries_.begin());
  BuildLayout(entry.layout, utf8, fontSize, style, static_cast<float>(wrap));
  return entry.layout;
}

void SdlRenderContext::RenderLayout(Layout& layout) {
  // Set before any work, so a segment whose texture cannot be made is not tried again at each
  // draw.
  layout.rendered = true;
  for (Line& line : layout.lines) {
    for (Segment& seg : line.segments) {
      // Blanks need no texture. Their width is already part of the next segment's x.
      if (seg.text.empty() || seg.text.find_first_not_of(' ') == std::string::npos) continue;
      TTF_Font* font = Font(seg.fontSize, seg.bold);
      if (!font) continue;
      // Rendered in white because the colour is multiplied in when drawing, so one texture serves
      // every colour.
      SDL_Surface* surface = ttf_->RenderUTF8Blended(font, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;
      seg.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      seg.texW = surface->w;
      seg.texH = surface->h;
      SDL_FreeSurface(surface);
      if (!seg.texture) continue;
      SDL_SetTextureBlendMode(seg.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(seg.texture, SDL_ScaleModeLinear);
      // Counts four bytes per pixel, and only for textures that were made: 120 by 28 adds 13440.
      layout.bytes += static_cast<size_t>(seg.texW) * static_cast<size_t>(seg.texH) * 4;
    }
  }
  textBytes_ += layout.bytes;
}

void SdlRenderContext::ReleaseLayout(Layout& layout) {
  for (Line& line : layout.lines) {
    for (Segment& seg : line.segments) {
      if (seg.texture) SDL_DestroyTexture(seg.texture);
      seg.texture = nullptr;
    }
  }
  // The limit keeps the unsigned total from wrapping below zero.
  textBytes_ -= std::min(textBytes_, layout.bytes);
  layout.bytes = 0;
  layout.rendered = false;
}

void SdlRenderContext::TrimTextCache() {
  // The newest entry is kept even if it exceeds the budget alone, since it is the one just used.
  // The limit on entries matters for text that was only measured, which has no texture bytes to
  // count.
  while (textEntries_.size() > 1 && (textBytes_ > options_.textCacheBytes || textEntries_.size() > kMaxTextEntries)) {
    CacheEntry& victim = textEntries_.back();
    ReleaseLayout(victim.layout);
    // The index entry goes first, because its key is a view of the string that the pop destroys.
    textIndex_.erase(std::string_view(victim.key));
    textEntries_.pop_back();
  }
}

void SdlRenderContext::DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style) {
  int fontSize = static_cast<int>(std::lround(style.fontSize));
  if (clipEmpty_ || utf8.empty() || fontSize < 1 || style.color.a <= 0) return;
  fontSize = std::min(fontSize, kMaxFontSize);
  // A width of 0 means no wrapping, so unwrapped text shares one layout whatever the rectangle's
  // width.
  Layout& layout = GetLayout(utf8, fontSize, style, style.wrap ? rect.w : 0);
  if (!layout.rendered) RenderLayout(layout);

  int row = 0, col = 0;
  switch (style.align) {
    case TextAlign::UpperLeft: row = 0, col = 0; break;
    case TextAlign::UpperCenter: row = 0, col = 1; break;
    case TextAlign::UpperRight: row = 0, col = 2; break;
    case TextAlign::MiddleLeft: row = 1, col = 0; break;
    case TextAlign::MiddleCenter: row = 1, col = 1; break;
    case TextAlign::MiddleRight: row = 1, col = 2; break;
    case TextAlign::LowerLeft: row = 2, col = 0; break;
    case TextAlign::LowerCenter: row = 2, col = 1; break;
    case TextAlign::LowerRight: row = 2, col = 2; break;
  }
  // The y of the text's top edge, with y up. In a rectangle at y 100, 60 high, text 20 high starts
  // at 160 for upper, 140 for middle and 120 for lower alignment. Text taller than the rectangle
  // is not cut.
  float blockTop = row == 0   ? rect.y + rect.h
                   : row == 1 ? rect.y + (rect.h + layout.size.y) * 0.5f
                              : rect.y + layout.size.y;
  for (const Line& line : layout.lines) {
    const float lineTop = blockTop - line.top;
    // Alignment uses each line's own width, so centred lines are centred one by one.
    float left = col == 0 ? rect.x : col == 1 ? rect.x + (rect.w - line.width) * 0.5f : rect.x + rect.w - line.width;
    for (const Segment& seg : line.segments) {
      if (!seg.texture) continue;
      // A colour tag replaces the style's colour but not its fading: alphas multiply, so 0.5 in
      // the tag and 0.5 in the style give 0.25.
      Color tint = seg.hasColor ? seg.color.WithAlpha(seg.color.a * style.color.a) : style.color;
      // Whole pixels keep glyphs crisp.
      float x = std::round(left + seg.x);
      // Lowers segments in smaller fonts onto the shared baseline: with a line ascent of 30 and a
      // segment ascent of 20, the texture starts 10 pixels further down.
      float top = std::round(lineTop - (line.ascent - static_cast<float>(seg.ascent)));
      Blit(seg.texture, 0, 0, seg.texW, seg.texH,
           {x, top - static_cast<float>(seg.texH), static_cast<float>(seg.texW), static_cast<float>(seg.texH)}, tint);
    }
  }
  // Comes last because `layout` refers into the cache that is trimmed here.
  TrimTextCache();
}

Vec2 SdlRenderContext::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  // Sizes below 1 are measured as 1, although DrawText draws nothing for them. Empty text measures
  // as one blank line: no width, but a full line height.
  int fontSize = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, kMaxFontSize);
  const Layout& layout = GetLayout(utf8, fontSize, style, maxWidth > 0 ? maxWidth : 0);
  // Copied out before trimming, so the result does not depend on what the cache keeps.
  Vec2 size = layout.size;
  TrimTextCache();
  return size;
}

}  // namespace engine
