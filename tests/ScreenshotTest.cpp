#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/render/SoftwareScreen.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 pixel = 0;
  const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return {r, g, b};
}

}  // namespace

// The home screen drawn by the software renderer of a headless run: a real picture, with the
// coin balance written in the top bar's counter.
TEST(Screenshot, TheHomeScreenIsDrawnWithTheBalanceInTheTopBar) {
  TempDir dir;
  const auto png = dir / "home.png";
  ProgramRun run = RunProgram({"--headless", "--data-dir", dir.path().string(), "--screenshot", png.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  ASSERT_EQ(shot->w, 1920);
  ASSERT_EQ(shot->h, 1080);
  SDL_LockSurface(shot);

  std::set<int> colours;
  for (int y = 0; y < shot->h; y += 17) {
    for (int x = 0; x < shot->w; x += 17) {
      Rgb p = PixelAt(shot, x, y);
      colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
    }
  }
  EXPECT_GT(colours.size(), 50u) << "a drawn screen, not a blank one";

  // The coin counter is the right-most pill of the top bar (rows from the top); its value is
  // white text on a dark pill.
  int white = 0, dark = 0;
  for (int y = 20; y < 100; ++y) {
    for (int x = 1600; x < 1860; ++x) {
      Rgb p = PixelAt(shot, x, y);
      white += p.r > 220 && p.g > 220 && p.b > 220;
      dark += p.r < 90 && p.g < 90 && p.b < 90;
    }
  }
  EXPECT_GT(white, 150) << "the balance is written there";
  EXPECT_GT(dark, 2000) << "on the counter's dark pill";
  SDL_UnlockSurface(shot);
  SDL_FreeSurface(shot);
}

// A saved picture reads back pixel for pixel, its alpha included, and a file that cannot be
// written is an error that names it.
TEST(Screenshot, APictureIsSavedPixelForPixel) {
  std::string error;
  auto screen = engine::SoftwareScreen::Create(97, 61, error);
  ASSERT_TRUE(screen) << error;
  SDL_Surface* surface = screen->surface();
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(y * 5),
                           static_cast<Uint8>(x ^ y), static_cast<Uint8>(255 - (x + y) % 200));
    }
  }
  TempDir dir;
  const auto png = dir / "picture.png";
  ASSERT_TRUE(screen->SavePng(png, error)) << error;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(read->w, 97);
  ASSERT_EQ(read->h, 61);
  int differ = 0;
  for (int y = 0; y < read->h; ++y) {
    for (int x = 0; x < read->w; ++x) {
      const Uint8* p = static_cast<const Uint8*>(read->pixels) + y * read->pitch + x * 4;
      const uint32_t back = static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
      differ += back != screen->PixelAt(x, y);
    }
  }
  SDL_FreeSurface(read);
  EXPECT_EQ(differ, 0);

  EXPECT_FALSE(screen->SavePng(dir / "no-such-folder" / "picture.png", error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}
