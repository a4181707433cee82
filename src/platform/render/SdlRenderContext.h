#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderContext.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SizedSpriteCopies;
class SpriteAtlas;
struct TrueType;

// The drawing interface over an SDL renderer. The game's screen is `screenSize` pixels with
// y up; the renderer is expected to show exactly that area (its logical size). Sprites come
// from atlas pages uploaded by UseAtlas; text is DejaVu Sans through SDL2_ttf, rendered
// white and tinted, with laid-out and rendered texts kept in a least-recently-used cache
// bounded in bytes.
class SdlRenderContext final : public RenderContext {
 public:
  struct Options {
    Vec2 screenSize{1920, 1080};
    size_t textCacheBytes = 24u << 20;  // texture memory the text cache may hold
    // Memory for pictures made at their drawn size on a software renderer (SizedSpriteCopies);
    // 0 leaves all scaling and mirroring to the renderer.
    size_t sizedCopyBytes = 32u << 20;
    // Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf; empty searches the usual places.
    std::filesystem::path fontDir;
  };

  // Null, with `error` set, when the fonts cannot be found or opened.
  static std::unique_ptr<SdlRenderContext> Create(SDL_Renderer* renderer, const Options& options, std::string& error);
  static std::unique_ptr<SdlRenderContext> Create(SDL_Renderer* renderer, std::string& error) {
    return Create(renderer, Options{}, error);
  }
  ~SdlRenderContext() override;
  SdlRenderContext(const SdlRenderContext&) = delete;
  SdlRenderContext& operator=(const SdlRenderContext&) = delete;

  // The screen the renderer shows now, in its pixels (a window that changed its size).
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  // Uploads the atlas pages to textures of this renderer (replacing earlier ones). Sprites
  // name their page by index, so sprites of this atlas are the ones to draw afterwards. On a
  // software renderer the atlas must outlive its use here: its pages are read again to make
  // pictures at their drawn size.
  bool UseAtlas(const SpriteAtlas& atlas, std::string& error);

  void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angleDegrees = 0,
                  Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false, SpriteFill fill = {}) override;
  void DrawSlicedSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float borderScale = 1) override;
  void FillRect(const ScreenRect& rect, Color color) override;
  void DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0) override;
  void PushClip(const ScreenRect& rect) override;
  void PopClip() override;

  SDL_Renderer* renderer() const { return renderer_; }
  // The font files in use.
  const std::filesystem::path& regularFontPath() const { return regularPath_; }
  size_t textCacheBytes() const { return textBytes_; }
  size_t textCacheEntries() const { return textEntries_.size(); }
  // Pictures held at their drawn size; null when the renderer draws them all itself.
  const SizedSpriteCopies* sizedCopies() const { return sizedCopies_.get(); }

  // Where the fonts are looked for, in order, when no folder is given.
  static std::vector<std::filesystem::path> FontSearchFolders();

 private:
  struct Segment {
    std::string text;
    bool bold = false;
    bool hasColor = false;
    Color color;
    int fontSize = 0;
    int ascent = 0;  // of its font, to stand on the line's baseline
    float x = 0;     // from the line's left edge
    int width = 0;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    float width = 0;
    float top = 0;     // below the block's top edge
    float height = 0;  // the line skip of its largest font
    float ascent = 0;  // the ascent of its largest font
  };
  struct Layout {
    std::vector<Line> lines;
    Vec2 size;
    float lineHeight = 0;
    int fontSize = 0;
    size_t bytes = 0;
    bool rendered = false;
  };
  struct CacheEntry {
    std::string key;
    Layout layout;
  };

  SdlRenderContext() = default;
  TTF_Font* Font(int size, bool bold);
  Layout& GetLayout(std::string_view utf8, int fontSize, const TextStyle& style, float wrapWidth);
  void BuildLayout(Layout& out, std::string_view utf8, int fontSize, const TextStyle& style, float wrapWidth);
  void RenderLayout(Layout& layout);
  void ReleaseLayout(Layout& layout);
  void TrimTextCache();
  // The sprite's picture made at the size `to` lands at and in the tint's colour, with `at`
  // set to where to copy it pixel for pixel; null when the renderer is to draw it itself.
  SDL_Texture* SizedCopy(int page, const SDL_Rect& src, const SDL_FRect& to, bool flipX, bool flipY, Color tint,
                         SDL_FRect& at);
  void Blit(SDL_Texture* texture, int sx, int sy, int sw, int sh, const ScreenRect& dst, Color tint);
  void ApplyClip();
  // The one conversion from the game's y-up screen to SDL's y-down pixels.
  float ToSdlY(float y, float h) const { return screenSize_.y - (y + h); }

  SDL_Renderer* renderer_ = nullptr;
  const TrueType* ttf_ = nullptr;
  Options options_;
  std::filesystem::path regularPath_, boldPath_;
  bool ownsTtf_ = false;
  std::vector<SDL_Texture*> pages_;
  std::unique_ptr<SizedSpriteCopies> sizedCopies_;

  struct FontKey {
    int size;
    bool bold;
    bool operator<(const FontKey& o) const { return size != o.size ? size < o.size : bold < o.bold; }
  };
  std::map<FontKey, TTF_Font*> fonts_;

  std::list<CacheEntry> textEntries_;  // most recently used first
  std::unordered_map<std::string_view, std::list<CacheEntry>::iterator> textIndex_;
  size_t textBytes_ = 0;
  std::string scratchKey_;

  std::vector<ScreenRect> clips_;
  bool clipEmpty_ = false;
};

}  // namespace engine
