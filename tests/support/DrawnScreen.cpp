/*
 * Passes each drawing call on to a software SDL context and notes on the way where texts and named
 * sprites land, so that a frame can be judged both as a picture and as lists of boxes. Sprites and
 * fills go through CoverWith first, which may wipe the notes made so far, so the lists depend on
 * drawing order. The clips are stacked here as well as in the context, because a noted text box
 * has to be cut to them. The free functions at the end work on the noted texts alone.
 */
#include "support/DrawnScreen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UiGeometry.h"
#include "scene/art/GameArt.h"

const engine::SpriteAtlas& DrawnScreen::Atlas() {
  static const engine::SpriteAtlas atlas = BuildGameAtlas();
  return atlas;
}

// One error string serves every step: a step that fails leaves context_ null, and the single check
// at the end reports it. The abort is there because a constructor cannot return a failure, and
// every later drawing call uses context_ unchecked.
DrawnScreen::DrawnScreen(engine::Vec2 size) {
  screenSize_ = size;
  std::string error;
  screen_ = engine::SoftwareScreen::Create(static_cast<int>(size.x), static_cast<int>(size.y), error);
  if (screen_) {
    SDL_RenderSetLogicalSize(screen_->renderer(), static_cast<int>(size.x), static_cast<int>(size.y));
    engine::SdlRenderContext::Options options;
    options.screenSize = size;
    context_ = engine::SdlRenderContext::Create(screen_->renderer(), options, error);
  }
  if (context_ && !context_->UseAtlas(Atlas(), error)) context_.reset();
  if (!context_) {
    ADD_FAILURE() << error;
    std::abort();
  }
}

// Members go in reverse order of declaration, so context_ is destroyed before screen_, whose
// renderer it draws with. Keep that order in the header.
DrawnScreen::~DrawnScreen() = default;

// The clips stay as they are, so a Clear between a PushClip and its PopClip leaves this stack in
// step with the context's.
void DrawnScreen::Clear() {
  screen_->Clear();
  texts_.clear();
  sprites_.clear();
}

std::vector<engine::ScreenRect> DrawnScreen::SpritesNamed(const std::string& name) const {
  std::vector<engine::ScreenRect> boxes;
  for (const SpriteBox& sprite : sprites_) {
    if (sprite.name == name) boxes.push_back(sprite.box);
  }
  return boxes;
}

bool DrawnScreen::SavePng(const std::filesystem::path& file, std::string& error) const {
  return screen_->SavePng(file, error);
}

void DrawnScreen::DrawSprite(const engine::Sprite& sprite, const engine::ScreenRect& rect, engine::Color tint,
                             float angle, engine::Vec2 pivot, bool flipX, bool flipY, engine::SpriteFill fill) {
  // Must come before the push below: a sprite that covers the screen wipes the older notes but is
  // itself still listed.
  CoverWith(rect, tint);
  sprites_.push_back({sprite.name, rect});
  context_->DrawSprite(sprite, rect, tint, angle, pivot, flipX, flipY, fill);
}

void DrawnScreen::DrawSlicedSprite(const engine::Sprite& sprite, const engine::ScreenRect& rect, engine::Color tint,
                                   float borderScale) {
  CoverWith(rect, tint);
  context_->DrawSlicedSprite(sprite, rect, tint, borderScale);
}

void DrawnScreen::FillRect(const engine::ScreenRect& rect, engine::Color color) {
  CoverWith(rect, color);
  context_->FillRect(rect, color);
}

void DrawnScreen::CoverWith(const engine::ScreenRect& rect, engine::Color color) {
  // A shade over the whole screen (a dialog's dim, drawn as the nine parts of a panel whose
  // middle alone takes most of the screen) puts what was drawn before out of reading.
  constexpr float kShade = 0.5f, kMostOfTheScreen = 0.85f;
  // Only the part on the screen counts. On a 1000 by 500 screen the limit is 425,000 square units:
  // a 950 by 450 panel (427,500) at alpha 0.5 wipes the notes, a 900 by 450 one (405,000) does
  // not.
  const engine::ScreenRect shared = engine::Intersect(rect, {0, 0, screenSize_.x, screenSize_.y});
  if (color.a >= kShade && shared.w * shared.h >= kMostOfTheScreen * screenSize_.x * screenSize_.y) {
    texts_.clear();
    sprites_.clear();
  }
}

void DrawnScreen::DrawText(std::string_view utf8, const engine::ScreenRect& rect, const engine::TextStyle& style) {
  context_->DrawText(utf8, rect, style);
  // Empty or fully transparent text is still handed to the context, but no player could read it,
  // so it is not noted.
  if (utf8.empty() || style.color.a <= 0) return;
  // The block of lines placed in the rectangle as the renderer places it.
  const engine::Vec2 size = context_->MeasureText(utf8, style, style.wrap ? rect.w : 0);
  // The alignment is read as a cell of a three by three grid: value 5 gives column 2 and row 1,
  // the right edge at middle height. Row 0 sets the block against rect.y + rect.h and row 2
  // against rect.y. For a 50 wide text in a rectangle at x 100, 200 wide, the columns give x 100,
  // 175 and 250.
  const int column = static_cast<int>(style.align) % 3, row = static_cast<int>(style.align) / 3;
  engine::ScreenRect box{0, 0, size.x, size.y};
  box.x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - size.x) * 0.5f : rect.x + rect.w - size.x;
  box.y = row == 0 ? rect.y + rect.h - size.y : row == 1 ? rect.y + (rect.h - size.y) * 0.5f : rect.y;
  // Nested clips each narrow the box, and a text cut away entirely is not noted. The rectangle is
  // stored uncut, so TextsOutOfTheirBoxes does not count lines that a clip already hides.
  for (const engine::ScreenRect& clip : clips_) box = engine::Intersect(box, clip);
  if (box.w > 0 && box.h > 0) texts_.push_back({std::string(utf8), box, rect});
}

engine::Vec2 DrawnScreen::MeasureText(std::string_view utf8, const engine::TextStyle& style, float maxWidth) {
  return context_->MeasureText(utf8, style, maxWidth);
}

void DrawnScreen::PushClip(const engine::ScreenRect& rect) {
  clips_.push_back(rect);
  context_->PushClip(rect);
}

void DrawnScreen::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  context_->PopClip();
}

namespace {

// Lines carry a little leading above and below their letters; boxes that share less than that
// are apart to the eye.
constexpr float kSliver = 3;

}  // namespace

std::vector<std::string> OverlappingTexts(const std::vector<DrawnScreen::TextBox>& texts) {
  std::vector<std::string> pairs;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const engine::ScreenRect shared = engine::Intersect(texts[i].box, texts[j].box);
      // Both sides must exceed the sliver: boxes sharing a strip 40 wide and 3 high count as
      // apart. The same words drawn twice in one place are two entries and do form a pair.
      if (shared.w > kSliver && shared.h > kSliver) {
        pairs.push_back("\"" + texts[i].text + "\" / \"" + texts[j].text + "\"");
      }
    }
  }
  return pairs;
}

std::vector<std::string> TextsOutOfTheirBoxes(const std::vector<DrawnScreen::TextBox>& texts) {
  std::vector<std::string> out;
  for (const DrawnScreen::TextBox& text : texts) {
    const engine::ScreenRect kept = engine::Intersect(text.box, text.rect);
    // The overrun is summed over both edges of an axis: a 120 wide text centred in a 100 wide
    // rectangle sticks out 10 on each side, loses 20 and is reported.
    if (text.box.w - kept.w > kSliver || text.box.h - kept.h > kSliver) out.push_back("\"" + text.text + "\"");
  }
  return out;
}
