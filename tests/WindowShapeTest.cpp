// The window at a phone's shape: the game in a real window under a private Xvfb display lays
// itself out to the window's own shape, with no letterbox, as the screen tests draw it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

struct Shape {
  int width, height;
};

std::string SizeText(Shape shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

// The share of the pixels of two same-sized pictures that differ by more than a shade.
double DifferingShare(SDL_Surface* a, SDL_Surface* b) {
  SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  long differing = 0;
  for (int row = 0; row < x->h; ++row) {
    const auto* p = static_cast<const Uint8*>(x->pixels) + static_cast<size_t>(row) * x->pitch;
    const auto* q = static_cast<const Uint8*>(y->pixels) + static_cast<size_t>(row) * y->pitch;
    for (int i = 0; i < x->w * 4; i += 4) {
      if (std::abs(p[i] - q[i]) > 8 || std::abs(p[i + 1] - q[i + 1]) > 8 || std::abs(p[i + 2] - q[i + 2]) > 8) {
        ++differing;
      }
    }
  }
  const double share = static_cast<double>(differing) / (static_cast<double>(x->w) * x->h);
  SDL_FreeSurface(x);
  SDL_FreeSurface(y);
  return share;
}

class WindowShape : public ::testing::TestWithParam<Shape> {};

}  // namespace

// The same home screen twice: once in the window, once drawn headless at the same size (the
// renderer of the screen tests). The tutorial arrow bobs on the real clock of the window, so a
// sliver of the pictures may differ; a letterbox or a layout of another shape changes a large part.
TEST_P(WindowShape, TheWindowShowsTheScreenLaidOutToItsOwnShape) {
  const Shape shape = GetParam();
  Xvfb xvfb("2560x1440x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  TempDir dir;
  {
    std::ifstream shipped(std::string(WARLANES_SOURCE_ASSETS) + "/settings.json");
    std::ofstream base(dir / "base.json");
    base << shipped.rdbuf();
    std::ofstream quick(dir / "quick.json");
    quick << R"({"extends": "base.json", "LoadingView": {"timeLoading": 0.1}})";
  }
  const std::vector<std::string> common = {
      "--window", SizeText(shape), "--frames", "40", "--seed", "7", "--settings", (dir / "quick.json").string()};
  auto run = [&](std::vector<std::string> args, const std::string& data, const std::vector<std::string>& env) {
    args.insert(args.end(), common.begin(), common.end());
    args.insert(args.end(), {"--data-dir", (dir / data).string()});
    return RunProgram(args, env);
  };
  // SDL's software renderer in the window too, so both pictures come from the same rasteriser,
  // shown through X11's own framebuffer rather than an OpenGL texture: a Mesa driver is unloaded
  // before the leak check and could not be told from the game. The leaks the display's
  // libraries keep are left out by name (tests/lsan-suppressions.txt); the game's are reported.
  std::vector<std::string> windowEnv = xvfb.ProgramEnvironment();
  windowEnv.insert(windowEnv.end(),
                   {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"});
  ProgramRun window = run({"--screenshot", (dir / "window.png").string()}, "a", windowEnv);
  ASSERT_EQ(window.exitCode, 0) << window.err;
  ProgramRun headless = run({"--headless", "--screenshot", (dir / "headless.png").string()}, "b", {});
  ASSERT_EQ(headless.exitCode, 0) << headless.err;

  SDL_Surface* shown = IMG_Load((dir / "window.png").c_str());
  SDL_Surface* drawn = IMG_Load((dir / "headless.png").c_str());
  ASSERT_TRUE(shown && drawn) << IMG_GetError();
  EXPECT_EQ(shown->w, shape.width);
  EXPECT_EQ(shown->h, shape.height);
  ASSERT_EQ(drawn->w, shown->w);
  ASSERT_EQ(drawn->h, shown->h);
  EXPECT_LT(DifferingShare(shown, drawn), 0.01);
  if (const char* folder = std::getenv("WARLANES_SCREENSHOTS")) {
    IMG_SavePNG(shown, (std::string(folder) + "/window-" + SizeText(shape) + ".png").c_str());
  }
  SDL_FreeSurface(shown);
  SDL_FreeSurface(drawn);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, WindowShape,
                         ::testing::Values(Shape{2400, 1080}, Shape{2340, 1080}, Shape{1024, 768}),
                         [](const auto& info) { return "s" + SizeText(info.param); });
