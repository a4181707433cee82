/*
 * Paints named recipes into bitmaps, packs them onto pages and looks the resulting sprites up by
 * name. Add only stores recipes; nothing is painted until Build, which runs PaintEntry for every
 * entry, places the pictures on shelves by their trimmed sizes, then copies the pixels and fills
 * in one Sprite per entry. The arrays painted and places are both indexed like entries_, while
 * order and byHeight hold only indices into them, so sorting never moves an entry. The finished
 * atlas keeps its own names and pixels and needs nothing from the builder.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr int kPadding = 2;  // transparent pixels between neighbours, against filtering bleed

struct Painted {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;  // after trimming
  Vec2 pivot;
};

// Runs on the worker threads, so it touches nothing but its own bitmap and whatever the recipe
// reads.
Painted PaintEntry(const AtlasBuilder::Recipe& recipe, int width, int height, const SpriteOptions& options) {
  Bitmap image(width, height);
  Painter painter(image);
  recipe(painter);
  std::vector<uint32_t> full = image.ToRgba8();
  int x0 = 0, y0 = 0, x1 = width, y1 = height;
  if (options.trim && !options.border.any()) {
    // The box starts inside out, so the first visible pixel sets all four sides. x1 and y1 are
    // exclusive: a lone pixel at (5, 7) gives x 5..6 and y 7..8.
    x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if ((full[static_cast<size_t>(y) * width + x] >> 24) == 0) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
      }
    }
    // Testing x alone is enough, as a visible pixel moves both axes. The one-pixel fallback keeps
    // the divisions by width and height below away from zero.
    if (x0 >= x1) x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // nothing painted: one clear pixel
  }
  Painted out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    std::copy_n(&full[static_cast<size_t>(y + y0) * width + x0], out.width,
                &out.pixels[static_cast<size_t>(y) * out.width]);
  }
  // The pivot stays on the same canvas point: measured from the trimmed picture's bottom-left.
  float pivotX = options.pivot.x * static_cast<float>(width);
  // Rows count down but the pivot counts up, hence the flip. With a canvas 100 high, pivot.y 0.25
  // lies 75 rows down; if rows 10..90 are kept, the new pivot.y is (90 - 75) / 80 = 0.1875.
  float pivotYDown = (1 - options.pivot.y) * static_cast<float>(height);
  out.pivot = {(pivotX - static_cast<float>(x0)) / static_cast<float>(out.width),
               (static_cast<float>(y1) - pivotYDown) / static_cast<float>(out.height)};
  return out;
}

}  // namespace

// --- SpriteAtlas -----------------------------------------------------------------------------

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

// Needs an atlas made by AtlasBuilder::Build, which sets missing_; in a default-constructed one it
// is null.
const Sprite& SpriteAtlas::Get(std::string_view name) const {
  if (const Sprite* found = Find(name)) return *found;
  if (warned_.insert(std::string(name)).second) {
    Log::Warning("the sprite atlas has no sprite \"" + std::string(name) + "\"; it is drawn as missing");
  }
  return *missing_;
}

// Sorted because the hash map's own order is unspecified.
std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

// --- AtlasBuilder ----------------------------------------------------------------------------

AtlasBuilder::AtlasBuilder() {
  Add(std::string(SpriteAtlas::kMissing), 64, 64,
      [](Painter& p) {
        // A magenta square with dark 16-pixel cells: even columns take rows 0 and 2, odd ones 1
        // and 3, which makes a checkerboard.
        p.Fill(Path::Rect(0, 0, 64, 64), Rgb(0xFF00FF));
        for (int i = 0; i < 4; ++i) {
          for (int j = (i % 2); j < 4; j += 2) p.Fill(Path::Rect(i * 16.0f, j * 16.0f, 16, 16), Rgb(0x400040));
        }
      },
      {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 64, .border = {}, .trim = false});
  Add(std::string(SpriteAtlas::kWhite), 8, 8, [](Painter& p) { p.Fill(Path::Rect(0, 0, 8, 8), Color::White()); },
      {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 8, .border = {}, .trim = false});
  Add(std::string(SpriteAtlas::kDot), 32, 32,
      [](Painter& p) {
        p.Fill(Path::Circle({16, 16}, 15.5f),
               Paint::Radial({16, 16}, 15.5f, Color::White(), Color::White().WithAlpha(0.35f)));
      },
      {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 32, .border = {}, .trim = false});
}

void AtlasBuilder::Add(std::string name, int width, int height, Recipe recipe, SpriteOptions options) {
  // Leaves room for padding on both sides, so even the largest picture, 2044 pixels, fits a page
  // of its own.
  width = std::clamp(width, 1, SpriteAtlas::kMaxPageSize - 2 * kPadding);
  height = std::clamp(height, 1, SpriteAtlas::kMaxPageSize - 2 * kPadding);
  auto it = index_.find(name);
  if (it != index_.end()) {
    // Replacing in place keeps the entry's position, so the index stored in index_ stays right.
    entries_[it->second] = {std::move(name), width, height, std::move(recipe), options};
    return;
  }
  // Must come before the push_back: size() is still the new entry's position, and name has not
  // been moved from yet.
  index_.emplace(name, entries_.size());
  entries_.push_back({std::move(name), width, height, std::move(recipe), options});
}

bool AtlasBuilder::Has(std::string_view name) const { return index_.count(std::string(name)) > 0; }

SpriteAtlas AtlasBuilder::Build(int threads) const {
  std::vector<Painted> painted(entries_.size());
  // Zero or a negative count means one worker per core; hardware_concurrency may return 0 when it
  // cannot tell.
  int workers = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  workers = std::min<int>(workers, static_cast<int>(entries_.size()));
  // The biggest pictures first, so that no thread is left with a large one at the end.
  std::vector<size_t> order(entries_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return entries_[a].width * entries_[a].height > entries_[b].width * entries_[b].height;
  });
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands each position to one worker only, so every slot of painted has a single
    // writer and needs no lock.
    for (size_t k; (k = next.fetch_add(1)) < order.size();) {
      const Entry& e = entries_[order[k]];
      painted[order[k]] = PaintEntry(e.recipe, e.width, e.height, e.options);
    }
  };
  if (workers <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    for (int i = 0; i < workers; ++i) pool.emplace_back(work);
    // Packing reads the trimmed sizes, so all painting has to be finished here.
    for (auto& t : pool) t.join();
  }

  // Shelf packing, tallest first.
  std::vector<size_t> byHeight(order.size());
  for (size_t i = 0; i < byHeight.size(); ++i) byHeight[i] = i;
  std::sort(byHeight.begin(), byHeight.end(), [&](size_t a, size_t b) {
    if (painted[a].height != painted[b].height) return painted[a].height > painted[b].height;
    // Names are unique, so this tie-break makes the layout independent of sort internals and
    // thread timing.
    return entries_[a].name < entries_[b].name;
  });
  SpriteAtlas atlas;
  struct Place {
    int page, x, y;
  };
  std::vector<Place> places(entries_.size());
  std::vector<int> pageHeights, pageWidths;
  int page = -1, cx = 0, cy = 0, shelf = 0;
  const int S = SpriteAtlas::kMaxPageSize;
  for (size_t i : byHeight) {
    // Each cell carries its padding on the left and top; the page's right and bottom margins are
    // added to its extent below. Two pictures 64 wide land at x 2 and 68, two pixels apart.
    int w = painted[i].width + kPadding, h = painted[i].height + kPadding;
    if (page < 0 || cx + w > S) {
      cx = 0;
      cy += shelf;
      shelf = 0;
    }
    // Heights never grow along byHeight, so a picture that joins an open shelf fits under it, and
    // only a new shelf can run off the page.
    if (page < 0 || cy + h > S) {
      ++page;
      pageHeights.push_back(0);
      pageWidths.push_back(0);
      cx = 0, cy = 0, shelf = 0;
    }
    places[i] = {page, cx + kPadding, cy + kPadding};
    cx += w;
    shelf = std::max(shelf, h);
    pageHeights[page] = std::max(pageHeights[page], cy + h + kPadding);
    pageWidths[page] = std::max(pageWidths[page], cx + kPadding);
  }
  for (size_t p = 0; p < pageHeights.size(); ++p) {
    AtlasPage out;
    // Rounds up to a multiple of four, so an extent of 41 becomes 44.
    out.width = std::min(S, (pageWidths[p] + 3) / 4 * 4);
    out.height = std::min(S, (pageHeights[p] + 3) / 4 * 4);
    // Zero is fully transparent, which is what the padding is left as.
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    atlas.pages_.push_back(std::move(out));
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Painted& pic = painted[i];
    const Place& at = places[i];
    AtlasPage& dst = atlas.pages_[static_cast<size_t>(at.page)];
    for (int y = 0; y < pic.height; ++y) {
      std::copy_n(&pic.pixels[static_cast<size_t>(y) * pic.width], pic.width,
                  &dst.pixels[static_cast<size_t>(at.y + y) * dst.width + at.x]);
    }
    Sprite sprite;
    sprite.name = entries_[i].name;
    sprite.page = at.page;
    sprite.pixels = {at.x, at.y, pic.width, pic.height};
    sprite.pivot = pic.pivot;
    sprite.pixelsPerUnit = entries_[i].options.pixelsPerUnit;
    sprite.border = entries_[i].options.border;
    // Checks a half-open rectangle for full alpha; an empty one counts as not opaque.
    auto opaqueIn = [&pic](int x0, int y0, int x1, int y1) {
      if (x1 <= x0 || y1 <= y0) return false;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          if ((pic.pixels[static_cast<size_t>(y) * pic.width + x] >> 24) != 0xFF) return false;
        }
      }
      return true;
    };
    sprite.opaque = opaqueIn(0, 0, pic.width, pic.height);
    const SpriteBorder& b = sprite.border;
    sprite.opaqueCentre = b.any() && opaqueIn(b.left, b.top, pic.width - b.right, pic.height - b.bottom);
    // Runs only when the borders leave at least one centre pixel, since first is read from there.
    // The centre is flat when every pixel equals it exactly.
    if (b.any() && pic.width > b.left + b.right && pic.height > b.top + b.bottom) {
      const uint32_t first = pic.pixels[static_cast<size_t>(b.top) * pic.width + b.left];
      bool flat = true;
      for (int y = b.top; flat && y < pic.height - b.bottom; ++y) {
        for (int x = b.left; x < pic.width - b.right; ++x) {
          if (pic.pixels[static_cast<size_t>(y) * pic.width + x] != first) {
            flat = false;
            break;
          }
        }
      }
      sprite.flatCentre = flat;
      // Straight-alpha bytes R, G, B, A in memory order.
      sprite.centreColor = {static_cast<float>(first & 0xFF) / 255.0f, static_cast<float>((first >> 8) & 0xFF) / 255.0f,
                            static_cast<float>((first >> 16) & 0xFF) / 255.0f,
                            static_cast<float>(first >> 24) / 255.0f};
    }
    atlas.sprites_.insert_or_assign(entries_[i].name, std::move(sprite));
  }
  // Points into the map's own node, which stays put when the atlas is moved, so the pointer
  // survives the return.
  atlas.missing_ = atlas.Find(SpriteAtlas::kMissing);
  return atlas;
}

}  // namespace engine
