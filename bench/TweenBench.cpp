/*
 * Times the tween system alone: a scene is filled with endless tweens, one frame starts them, and
 * then Advance is called directly, without the rest of the frame loop. The allocation counter is
 * read around the timed loop to give a per-frame figure.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"

// One frame's advance of running tweens: endless moves, scales and value tweens on separate
// objects, as a busy battle screen has them.
static void BM_AdvanceTweens(benchmark::State& state) {
  engine::Scene scene(1);
  auto& tweens = scene.AddSystem<engine::TweenSystem>(scene);
  engine::FrameLoop loop(scene);
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& object = scene.CreateObject("tweened");
    engine::Transform& t = object.transform();
    // Runs from 0 to 0.6, so the moves last 0.5 to 1.1 seconds and their loop ends do not all fall
    // on the same frame.
    const float phase = static_cast<float>(i % 7) * 0.1f;
    switch (i % 3) {
      case 0: tweens.LocalMove(t, {1, 2, 0}, 0.5f + phase).SetLoops(-1, engine::LoopType::Yoyo); break;
      case 1: tweens.Scale(t, 1.5f, 0.3f + phase).SetEase(engine::Ease::OutBounce).SetLoops(-1); break;
      default:
        tweens.LocalMoveY(t, -100, 0.5f + phase).SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
        break;
    }
  }
  loop.RunFrame(1.0 / 60.0);  // the tweens start
  const long before = AllocationCount();
  for (auto _ : state) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
  // A negative count means allocations are not counted in this build, so no figure is reported.
  if (before >= 0) {
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);
