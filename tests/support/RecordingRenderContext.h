#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderContext.h"
#include "platform/ui/SpriteSource.h"
#include "platform/ui/Utf8.h"

// A RenderContext that writes down every call, for assertions on what was drawn. Text
// measures as half the font size per character and one font size per line, so positions
// that depend on text width can be worked out by hand.
class RecordingRenderContext : public engine::RenderContext {
 public:
  enum class Kind { Sprite, Rect, Text, PushClip, PopClip };
  struct Command {
    Kind kind = Kind::Rect;
    std::string name;  // sprite name or text
    engine::ScreenRect rect;
    engine::Color color;
    float angle = 0;
    engine::Vec2 pivot;
    bool flipX = false, flipY = false;
    engine::SpriteFill fill;
    engine::TextStyle style;
    engine::RectInt pixels;  // the sprite's part of its page
  };

  std::vector<Command> commands;

  void DrawSprite(const engine::Sprite& sprite, const engine::ScreenRect& rect, engine::Color tint, float angle,
                  engine::Vec2 pivot, bool flipX, bool flipY, engine::SpriteFill fill) override {
    Command c = Make(Kind::Sprite, sprite.name, rect, tint);
    c.angle = angle;
    c.pivot = pivot;
    c.flipX = flipX;
    c.flipY = flipY;
    c.fill = fill;
    c.pixels = sprite.pixels;
    commands.push_back(std::move(c));
  }
  void FillRect(const engine::ScreenRect& rect, engine::Color color) override {
    commands.push_back(Make(Kind::Rect, "", rect, color));
  }
  void DrawText(std::string_view utf8, const engine::ScreenRect& rect, const engine::TextStyle& style) override {
    Command c = Make(Kind::Text, std::string(utf8), rect, style.color);
    c.style = style;
    commands.push_back(std::move(c));
  }
  engine::Vec2 MeasureText(std::string_view utf8, const engine::TextStyle& style, float /*maxWidth*/) override {
    return {static_cast<float>(engine::utf8::Length(utf8)) * style.fontSize * 0.5f, style.fontSize};
  }
  void PushClip(const engine::ScreenRect& rect) override { commands.push_back(Make(Kind::PushClip, "", rect, {})); }
  void PopClip() override { commands.push_back(Make(Kind::PopClip, "", {}, {})); }

  static Command Make(Kind kind, std::string name, const engine::ScreenRect& rect, engine::Color color) {
    Command c;
    c.kind = kind;
    c.name = std::move(name);
    c.rect = rect;
    c.color = color;
    return c;
  }

  void Clear() { commands.clear(); }
  // The commands of one kind, in order.
  std::vector<Command> Of(Kind kind) const {
    std::vector<Command> out;
    for (const auto& c : commands) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  // The first sprite or text command with this name, or null.
  const Command* Find(std::string_view name) const {
    for (const auto& c : commands) {
      if ((c.kind == Kind::Sprite || c.kind == Kind::Text) && c.name == name) return &c;
    }
    return nullptr;
  }
  // Sprite and text names in drawing order.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& c : commands) {
      if (c.kind == Kind::Sprite || c.kind == Kind::Text) out.push_back(c.name);
    }
    return out;
  }
};

// Sprites by name. Unless strict, any name asked for gets a 100 x 100 sprite of its own, so
// that every image of a test draws as a named sprite command.
class MapSpriteSource : public engine::SpriteSource {
 public:
  bool strict = false;

  engine::Sprite& Add(const std::string& name, int w, int h) {
    engine::Sprite& s = sprites_[name];
    s.name = name;
    s.page = 0;
    s.pixels = {0, 0, w, h};
    return s;
  }
  const engine::Sprite* Find(std::string_view name) override {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return &it->second;
    return strict ? nullptr : &Add(std::string(name), 100, 100);
  }

 private:
  std::map<std::string, engine::Sprite> sprites_;
};
