/*
 * Keeps scaled, mirrored and tinted pictures as textures in a least-recently-used cache. UsePages
 * wraps the atlas pages in surfaces, and Find looks a key up and has Make build its texture from
 * those surfaces, so Find can give no texture before UsePages has run. The list entries_ and the
 * map index_ describe the same entries and are changed together, while bytes_ and copies_ count
 * just the entries that hold a texture. Trim drops entries from the old end whenever one is added
 * or gains its texture.
 */
#include "platform/render/SizedSpriteCopies.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/SpriteAtlas.h"

namespace engine {
namespace {

// Bounds the keys that have no texture yet: they count zero bytes, so the byte limit alone would
// let them pile up.
constexpr size_t kMaxEntries = 4096;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new surface of `format` with `src` of `from` scaled into it with linear filtering, the
// renderer's own scaling; null when SDL cannot make it.
Surface Stretched(SDL_Surface* from, const SDL_Rect* src, int w, int h) {
  // The new surface takes the source's format because SDL's soft stretch needs both sides to be in
  // the same one.
  Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format));
  if (!out || SDL_SoftStretchLinear(from, src, out.get(), nullptr) != 0) return nullptr;
  // Further copies of it go pixel for pixel, as the renderer's do.
  SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_NONE);
  return out;
}

// Works in place and takes four bytes per pixel for granted. Rows are swapped from the outside in,
// so with h = 5 rows 0 and 4, then 1 and 3 change places and row 2 stays.
void Mirror(SDL_Surface* surface, bool flipX, bool flipY) {
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const int w = surface->w, h = surface->h, pitch = surface->pitch;
  if (flipY) {
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h / 2; ++y) {
      uint8_t* a = pixels + static_cast<size_t>(y) * pitch;
      uint8_t* b = pixels + static_cast<size_t>(h - 1 - y) * pitch;
      std::copy(a, a + row.size(), row.begin());
      std::copy(b, b + row.size(), a);
      std::copy(row.begin(), row.end(), b);
    }
  }
  if (flipX) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch);
      std::reverse(row, row + w);
    }
  }
}

// Multiplies the colour channels as the renderer's tinting does, the alpha left as it is.
void Tint(SDL_Surface* surface, uint8_t r, uint8_t g, uint8_t b) {
  // The AND of the three bytes is 255 only when each of them is 255, which is a tint that changes
  // nothing.
  if ((r & g & b) == 255) return;
  const SDL_PixelFormat& f = *surface->format;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t p = row[x];
      // The shifts come from the surface's format, so pages and mirrored ARGB pictures both work.
      // The division rounds down: a channel of 200 under a tint of 128 gives 25600 / 255 = 100.
      const uint32_t cr = ((p >> f.Rshift) & 0xFF) * r / 255, cg = ((p >> f.Gshift) & 0xFF) * g / 255,
                     cb = ((p >> f.Bshift) & 0xFF) * b / 255;
      row[x] = (p & f.Amask) | cr << f.Rshift | cg << f.Gshift | cb << f.Bshift;
    }
  }
}

}  // namespace

size_t SizedSpriteCopies::KeyHash::operator()(const Key& k) const {
  // The flips sit above the three colour bytes without overlapping: flipX alone with a white tint
  // gives 0x02FFFFFF.
  const int flipsAndTint = (k.flipX * 2 + k.flipY) << 24 | k.tintR << 16 | k.tintG << 8 | k.tintB;
  const int fields[] = {k.page, k.srcX, k.srcY, k.srcW, k.srcH, k.w, k.h, k.logicalW, k.logicalH, flipsAndTint};
  // FNV-1a, taking a whole 32-bit field per step instead of a byte. A field added to Key should be
  // mixed in here too, or keys differing only in it will collide.
  uint64_t hash = 14695981039346656037ull;
  for (int field : fields) hash = (hash ^ static_cast<uint32_t>(field)) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

// SDL destroys a renderer's textures along with it, so this must run while the renderer still
// exists. Freeing the page surfaces leaves the atlas's pixels alone, as they were only borrowed.
SizedSpriteCopies::~SizedSpriteCopies() {
  Clear();
  for (SDL_Surface* page : pages_) SDL_FreeSurface(page);
}

void SizedSpriteCopies::UsePages(SDL_Renderer* renderer, const std::vector<AtlasPage>& pages) {
  Clear();
  for (SDL_Surface* page : pages_) SDL_FreeSurface(page);
  pages_.clear();
  renderer_ = renderer;
  for (const AtlasPage& page : pages) {
    // The page's own pixels, read in place: the same bytes its texture was made of.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(page.pixels.data()), page.width,
                                                              page.height, 32, page.width * 4, SDL_PIXELFORMAT_RGBA32);
    // Without this a blit from the page would blend with the empty target instead of copying
    // colour and alpha unchanged.
    if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    // A failed surface is stored as null so that later pages keep their index; Make checks for it.
    pages_.push_back(surface);
  }
}

SDL_Texture* SizedSpriteCopies::Find(const Key& key) {
  auto found = index_.find(key);
  if (found != index_.end()) {
    // Splicing moves the node without invalidating iterators, so the one held in index_ stays
    // good.
    entries_.splice(entries_.begin(), entries_, found->second);
    Entry& entry = *found->second;
    if (!entry.texture) {
      // When Make fails the entry stays without a texture, and the next Find for this key tries
      // again.
      entry.texture = Make(key);
      if (entry.texture) {
        entry.bytes = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4;
        bytes_ += entry.bytes;
        ++copies_;
        // This cannot drop the entry just filled: it is at the front, Trim keeps at least one
        // entry, and Make refuses a picture larger than the whole budget.
        Trim();
      }
    }
    return entry.texture;
  }
  entries_.push_front({key, nullptr, 0});
  index_.emplace(key, entries_.begin());
  Trim();
  return nullptr;
}

// The steps of the software renderer, in its order and pixel formats: a picture is scaled
// from the page into the drawn size; a mirrored one is scaled into the logical size in the
// renderer's ARGB order, mirrored there, then scaled to the output; the tint goes last.
SDL_Texture* SizedSpriteCopies::Make(const Key& key) {
  if (key.page < 0 || static_cast<size_t>(key.page) >= pages_.size() || !pages_[static_cast<size_t>(key.page)]) {
    return nullptr;
  }
  if (key.w <= 0 || key.h <= 0 || static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4 > maxBytes_) {
    return nullptr;
  }
  SDL_Surface* page = pages_[static_cast<size_t>(key.page)];
  const SDL_Rect src{key.srcX, key.srcY, key.srcW, key.srcH};
  Surface picture;
  if (!key.flipX && !key.flipY) {
    picture = Stretched(page, &src, key.w, key.h);
  } else {
    if (key.logicalW <= 0 || key.logicalH <= 0) return nullptr;
    Surface logical(SDL_CreateRGBSurfaceWithFormat(0, key.logicalW, key.logicalH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!logical) return nullptr;
    // At equal sizes the blit only converts the page's pixel order to ARGB.
    if (src.w == key.logicalW && src.h == key.logicalH) {
      if (SDL_BlitSurface(page, &src, logical.get(), nullptr) != 0) return nullptr;
    } else {
      Surface scaled = Stretched(page, &src, key.logicalW, key.logicalH);
      if (!scaled || SDL_BlitSurface(scaled.get(), nullptr, logical.get(), nullptr) != 0) return nullptr;
    }
    Mirror(logical.get(), key.flipX, key.flipY);
    // The second scaling is skipped when the output size equals the logical one. The result is
    // ARGB here but in the page's format on the unmirrored path, hence the texture is created with
    // the picture's own format.
    picture = key.w == key.logicalW && key.h == key.logicalH ? std::move(logical)
                                                             : Stretched(logical.get(), nullptr, key.w, key.h);
  }
  if (!picture) return nullptr;
  Tint(picture.get(), key.tintR, key.tintG, key.tintB);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, picture->format->format, SDL_TEXTUREACCESS_STATIC, key.w, key.h);
  if (!texture) return nullptr;
  // The pixels are copied into the texture, so the surface may go when the function returns.
  SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void SizedSpriteCopies::Trim() {
  while (entries_.size() > 1 && (bytes_ > maxBytes_ || entries_.size() > kMaxEntries)) {
    Entry& victim = entries_.back();
    if (victim.texture) {
      SDL_DestroyTexture(victim.texture);
      bytes_ -= victim.bytes;
      --copies_;
    }
    // The key is read from the entry itself, so the index must be cleaned before the entry is
    // popped.
    index_.erase(victim.key);
    entries_.pop_back();
  }
}

void SizedSpriteCopies::Clear() {
  for (Entry& entry : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  entries_.clear();
  index_.clear();
  bytes_ = 0;
  copies_ = 0;
}

}  // namespace engine
