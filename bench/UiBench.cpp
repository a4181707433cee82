#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingRenderContext.h"

namespace {

using namespace engine;

// A screen as busy as the game's shop: three views (two of them hidden behind alpha 0, as
// the game keeps its screens), each a scroll list of 20 rows of five elements (background
// button, icon, name, price, badge): 300 elements, 60 buttons, a quarter of the rows
// scrolled out of sight.
struct Screen {
  Scene scene{1};
  UiSystem& ui = UiSystem::Of(scene);
  Canvas& canvas = Canvas::Create(scene, "Canvas");
  MapSpriteSource sprites;

  Screen() {
    ui.SetSpriteSource(&sprites);
    for (int v = 0; v < 3; ++v) {
      RectTransform& view = RectTransform::Create(scene, "view", canvas.rectTransform());
      view.Stretch();
      CanvasGroup& group = view.gameObject().AddComponent<CanvasGroup>();
      if (v > 0) {
        group.SetAlpha(0);
        group.SetBlocksRaycasts(false);
      }
      RectTransform& viewport = RectTransform::Create(scene, "viewport", view);
      viewport.SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 900});
      viewport.gameObject().AddComponent<RectMask2D>();
      RectTransform& content = RectTransform::Create(scene, "content", viewport);
      content.SetAnchored({0, 1}, {0, 1}, {0, 0}, {1200, 20 * 60});
      for (int r = 0; r < 20; ++r) AddRow(content, r);
    }
  }

  void AddRow(RectTransform& content, int r) {
    RectTransform& row = RectTransform::Create(scene, "row", content);
    row.SetAnchored({0, 1}, {0, 1}, {0, -60.0f * r}, {1200, 56});
    Image& bg = row.gameObject().AddComponent<Image>();
    bg.SetSprite("row_bg");
    bg.SetType(Image::Type::Sliced);
    bg.SetSliceBorder({8, 8, 8, 8});
    row.gameObject().AddComponent<Button>();
    auto part = [&](const char* name, float x, float w) -> RectTransform& {
      RectTransform& rt = RectTransform::Create(scene, name, row);
      rt.SetAnchored({0, 0.5f}, {0, 0.5f}, {x, 0}, {w, 48});
      return rt;
    };
    part("icon", 40, 48).gameObject().AddComponent<Image>().SetSprite("icon");
    Text& name = part("name", 300, 400).gameObject().AddComponent<Text>();
    name.SetText("Item " + std::to_string(r));
    name.SetRaycastTarget(false);
    Text& price = part("price", 800, 200).gameObject().AddComponent<Text>();
    price.SetText("1.5K");
    price.SetRaycastTarget(false);
    part("badge", 1100, 40).gameObject().AddComponent<Image>().SetSprite("badge");
  }
};

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

}  // namespace

// One raycast (the top-most target under a point) over the 300-element screen, at points
// spread over the list.
static void BM_UiRaycast(benchmark::State& state) {
  Screen screen;
  std::vector<Vec2> points;
  for (int i = 0; i < 64; ++i) points.push_back({400.0f + (i * 97) % 1100, 100.0f + (i * 53) % 880});
  size_t i = 0;
  GameObject* hit = screen.ui.Raycast(points[0]);
  const long before = AllocationCount();
  for (auto _ : state) {
    hit = screen.ui.Raycast(points[i++ & 63]);
    benchmark::DoNotOptimize(hit);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

// Drawing every canvas of the 300-element screen into a recording context.
static void BM_UiDraw(benchmark::State& state) {
  Screen screen;
  RecordingRenderContext context;
  screen.ui.Draw(context);
  const long before = AllocationCount();
  for (auto _ : state) {
    context.commands.clear();
    screen.ui.Draw(context);
    benchmark::DoNotOptimize(context.commands.data());
  }
  state.counters["commands"] = static_cast<double>(context.commands.size());
  ReportAllocations(state, before);
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

// The toolkit's own share of a frame without input: fitting canvases, scroll upkeep and the
// visual state of 60 buttons.
static void BM_UiLateFrameIdle(benchmark::State& state) {
  Screen screen;
  screen.ui.LateFrame();
  const long before = AllocationCount();
  for (auto _ : state) screen.ui.LateFrame();
  ReportAllocations(state, before);
}
BENCHMARK(BM_UiLateFrameIdle)->Unit(benchmark::kMicrosecond);
