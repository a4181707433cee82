#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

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
