#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct AtlasPage;

// Atlas pictures made once at the size, mirroring and colour they are drawn at, for SDL's
// software renderer. That renderer scales a picture on every draw, and a mirrored one it
// first scales to the logical size, converts, mirrors and scales again, each through
// temporary surfaces; a tinted one it blends through its slowest, per-pixel general path:
// most of a crowded frame. A copy made by the same steps is then drawn with a plain copy, to
// the pixel alike, except that a tinted picture's half-covered edge pixels blend with the
// rounding of an untinted one. A picture is copied the second time it is asked for at a
// size and colour, so that one whose size or colour changes every frame (a tween) is left to
// the renderer. The copies are bounded in bytes, least recently used first out.
class SizedSpriteCopies {
 public:
  // What is drawn: a part of an atlas page, at `w` x `h` output pixels, its colour channels
  // multiplied by a tint's (255 each for none). A mirrored picture also names the logical
  // size the renderer mirrors it at.
  struct Key {
    int page = 0;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int w = 0, h = 0;
    int logicalW = 0, logicalH = 0;
    bool flipX = false, flipY = false;
    uint8_t tintR = 255, tintG = 255, tintB = 255;
    bool operator==(const Key&) const = default;
  };

  explicit SizedSpriteCopies(size_t maxBytes) : maxBytes_(maxBytes) {}
  ~SizedSpriteCopies();
  SizedSpriteCopies(const SizedSpriteCopies&) = delete;
  SizedSpriteCopies& operator=(const SizedSpriteCopies&) = delete;

  // Forgets every copy and reads pictures from these pages from now on. The pages must stay
  // as they are for as long as they are used.
  void UsePages(SDL_Renderer* renderer, const std::vector<AtlasPage>& pages);

  // The copy for `key`, or null: the first time a key is asked for, and when the copy cannot
  // be made.
  SDL_Texture* Find(const Key& key);

  size_t bytes() const { return bytes_; }
  size_t copies() const { return copies_; }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    SDL_Texture* texture = nullptr;  // null while the key has been asked for once
    size_t bytes = 0;
  };

  SDL_Texture* Make(const Key& key);
  void Clear();
  void Trim();

  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Surface*> pages_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  size_t copies_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
