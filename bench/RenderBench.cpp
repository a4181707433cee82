#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/art/GameArt.h"

namespace {

const engine::SpriteAtlas& Atlas() {
  static const engine::SpriteAtlas atlas = BuildGameAtlas();
  return atlas;
}

// A drawing context that draws nothing: what the world pass costs the processor.
class NullContext final : public engine::RenderContext {
 public:
  void DrawSprite(const engine::Sprite&, const engine::ScreenRect&, engine::Color, float, engine::Vec2, bool, bool,
                  engine::SpriteFill) override {}
  void FillRect(const engine::ScreenRect&, engine::Color) override {}
  void DrawText(std::string_view, const engine::ScreenRect&, const engine::TextStyle&) override {}
  engine::Vec2 MeasureText(std::string_view, const engine::TextStyle&, float) override { return {}; }
  void PushClip(const engine::ScreenRect&) override {}
  void PopClip() override {}
};

// A battlefield: the map, and `units` unit-like groups (shadow, body, weapon, head) spread
// along the lane, every other one mirrored as enemies are.
void Populate(engine::Scene& scene, int units) {
  engine::GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<engine::Camera>().orthographicSize = 5;
  auto& map = scene.CreateObject("map").AddComponent<engine::SpriteRenderer>();
  map.SetSprite("map/medieval");
  map.SetSortingLayerName("Background");
  map.size = {18.4f, 10.4f};
  const char* kinds[] = {"unit/medieval/swordsman", "unit/medieval/knight", "unit/stone/clubman",
                         "unit/future/psi-walker"};
  for (int i = 0; i < units; ++i) {
    engine::GameObject& root = scene.CreateObject("unit");
    float y = -0.5f + static_cast<float>(i % 10) * 0.1f;
    root.transform().SetPosition({-8.0f + static_cast<float>(i % 50) * 0.33f, y, 0});
    if (i % 2) root.transform().SetEulerAngles({0, 180, 0});
    auto& group = root.AddComponent<engine::SortingGroup>();
    group.SetSortingLayerName("Battle");
    group.sortingOrder = -static_cast<int>(y * 1000);
    std::string kind = kinds[i % 4];
    const std::string parts[] = {"fx/unit-shadow", kind + "/body", kind + "/weapon", kind + "/head"};
    for (int k = 0; k < 4; ++k) {
      auto& r = scene.CreateObject("part", &root.transform()).AddComponent<engine::SpriteRenderer>();
      r.SetSprite(parts[k]);
      r.SetSortingLayerName("Battle");
      r.sortingOrder = k - 1;
      if (k == 1) r.color = i % 2 ? engine::Color{1, 0.42f, 0.36f, 1} : engine::Color{0.36f, 0.62f, 1, 1};
    }
  }
}

}  // namespace

// Paints every sprite of the game and packs the atlas, as a start-up does: on all cores
// (argument 0), and on one.
static void BM_GenerateAtlas(benchmark::State& state) {
  for (auto _ : state) {
    engine::SpriteAtlas atlas = BuildGameAtlas(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(atlas.size());
  }
}
BENCHMARK(BM_GenerateAtlas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a crowded battlefield drawn by SDL's software renderer into a 1280 x 720
// surface (the game's 1920 x 1080 screen scaled down).
static void BM_WorldFrameSoftware(benchmark::State& state) {
  std::string error;
  auto screen = engine::SoftwareScreen::Create(1280, 720, error);
  auto context = screen ? engine::SdlRenderContext::Create(screen->renderer(), error) : nullptr;
  if (!context || !context->UseAtlas(Atlas(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Scene scene(1);
  scene.AddSystem<engine::Renderer2D>(scene, *context, Atlas());
  Populate(scene, static_cast<int>(state.range(0)));
  engine::FrameLoop loop(scene);
  loop.RunFrame(1.0 / 60);
  for (auto _ : state) loop.RunFrame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFrameSoftware)->Arg(500)->Unit(benchmark::kMillisecond);

// The same frame without pixels: gathering, sorting and placing the drawables.
static void BM_WorldFrameSortAndPlace(benchmark::State& state) {
  NullContext context;
  engine::Scene scene(1);
  scene.AddSystem<engine::Renderer2D>(scene, context, Atlas());
  Populate(scene, static_cast<int>(state.range(0)));
  engine::FrameLoop loop(scene);
  loop.RunFrame(1.0 / 60);
  for (auto _ : state) loop.RunFrame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFrameSortAndPlace)->Arg(500)->Unit(benchmark::kMicrosecond);
