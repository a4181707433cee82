#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"

namespace engine {

// How a painted picture becomes a sprite.
struct SpriteOptions {
  Vec2 pivot{0.5f, 0.5f};        // fractions of the painted canvas, from its bottom-left
  float pixelsPerUnit = 100.0f;  // canvas pixels per world unit
  SpriteBorder border;           // for nine-slice drawing; such sprites are never trimmed
  bool trim = true;              // drop fully transparent margins (the pivot is kept in place)
};

// One atlas page: straight-alpha RGBA pixels (bytes R, G, B, A), rows from the top.
struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Named sprites packed on pages of at most kMaxPageSize square. The pages are plain pixels;
// a render context uploads them to textures of its own renderer.
class SpriteAtlas {
 public:
  static constexpr int kMaxPageSize = 2048;
  // Names of the sprites every atlas has.
  static constexpr std::string_view kMissing = "engine/missing";  // magenta, for unknown names
  static constexpr std::string_view kWhite = "engine/white";      // a plain white square
  static constexpr std::string_view kDot = "engine/dot";          // a soft white disc

  SpriteAtlas() = default;
  SpriteAtlas(SpriteAtlas&&) = default;
  SpriteAtlas& operator=(SpriteAtlas&&) = default;
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // The sprite of that name, or null.
  const Sprite* Find(std::string_view name) const;
  // The sprite of that name; for an unknown name the missing sprite, with a warning the first
  // time the name is asked for.
  const Sprite& Get(std::string_view name) const;
  const Sprite& missing() const { return *missing_; }

  const std::vector<AtlasPage>& pages() const { return pages_; }
  size_t size() const { return sprites_.size(); }
  std::vector<std::string> Names() const;

 private:
  friend class AtlasBuilder;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
  std::vector<AtlasPage> pages_;
  const Sprite* missing_ = nullptr;
  mutable std::unordered_set<std::string, NameHash, std::equal_to<>> warned_;
};

// Collects named recipes, paints them (on several threads: a recipe must only read shared
// data) and packs the results into an atlas.
class AtlasBuilder {
 public:
  using Recipe = std::function<void(Painter&)>;

  AtlasBuilder();
  // Adds a picture of width x height canvas pixels painted by `recipe`. A later entry of the
  // same name replaces an earlier one.
  void Add(std::string name, int width, int height, Recipe recipe, SpriteOptions options = {});
  bool Has(std::string_view name) const;
  size_t count() const { return entries_.size(); }

  // Paints everything and packs it. `threads` 0 uses the machine's cores.
  SpriteAtlas Build(int threads = 0) const;

 private:
  struct Entry {
    std::string name;
    int width, height;
    Recipe recipe;
    SpriteOptions options;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
