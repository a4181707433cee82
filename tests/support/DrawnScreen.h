#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderContext.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/render/SoftwareScreen.h"

namespace engine {
class SpriteAtlas;
}

// The game drawn for real into a screen in memory of any size: SDL's software renderer with
// the game's atlas and fonts. It also writes down where every text of a frame lands (the
// block its lines take, cut to the clip in force), so that tests can check what a player
// would read. A shade over the whole screen, as under a dialog, hides the texts beneath it.
class DrawnScreen final : public engine::RenderContext {
 public:
  struct TextBox {
    std::string text;
    engine::ScreenRect box;   // where its lines land
    engine::ScreenRect rect;  // the rectangle it was placed in
  };
  struct SpriteBox {
    std::string name;
    engine::ScreenRect box;
  };

  explicit DrawnScreen(engine::Vec2 size);
  ~DrawnScreen() override;

  // The game's atlas, painted once per test process and uploaded to this screen.
  static const engine::SpriteAtlas& Atlas();

  // The texts drawn since the last Clear, in drawing order.
  const std::vector<TextBox>& texts() const { return texts_; }
  // Where the sprites of that name were drawn since the last Clear (a sliced one once per part).
  std::vector<engine::ScreenRect> SpritesNamed(const std::string& name) const;
  // Blanks the picture and forgets the texts.
  void Clear();
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

  void DrawSprite(const engine::Sprite& sprite, const engine::ScreenRect& rect, engine::Color tint, float angle,
                  engine::Vec2 pivot, bool flipX, bool flipY, engine::SpriteFill fill) override;
  void DrawSlicedSprite(const engine::Sprite& sprite, const engine::ScreenRect& rect, engine::Color tint,
                        float borderScale) override;
  void FillRect(const engine::ScreenRect& rect, engine::Color color) override;
  void DrawText(std::string_view utf8, const engine::ScreenRect& rect, const engine::TextStyle& style) override;
  engine::Vec2 MeasureText(std::string_view utf8, const engine::TextStyle& style, float maxWidth) override;
  void PushClip(const engine::ScreenRect& rect) override;
  void PopClip() override;

 private:
  void CoverWith(const engine::ScreenRect& rect, engine::Color color);

  std::unique_ptr<engine::SoftwareScreen> screen_;
  std::unique_ptr<engine::SdlRenderContext> context_;
  std::vector<engine::ScreenRect> clips_;
  std::vector<TextBox> texts_;
  std::vector<SpriteBox> sprites_;
};

// The pairs of texts whose boxes share more than a sliver, as "a" / "b" lines; empty when
// every text stands clear of the others.
std::vector<std::string> OverlappingTexts(const std::vector<DrawnScreen::TextBox>& texts);

// The texts whose lines run out of the rectangle they were placed in by more than a sliver,
// one "text" line each; empty when every text keeps to its own box.
std::vector<std::string> TextsOutOfTheirBoxes(const std::vector<DrawnScreen::TextBox>& texts);
