#include <benchmark/benchmark.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Physics2D.h"

namespace {

// A behaviour with a little work per frame, as a typical game component has.
struct Drifter : engine::Component {
  float phase = 0;
  void Update() override {
    phase += time().deltaTime();
    if (phase > 1) phase -= 1;
  }
};

}  // namespace

// One whole frame of the frame loop (its fixed steps included) over objects that each have
// an update hook.
static void BM_FrameLoopFrame(benchmark::State& state) {
  engine::Scene scene(1);
  scene.AddSystem<engine::Physics2D>(scene);
  engine::FrameLoop loop(scene);
  for (int i = 0; i < state.range(0); ++i) {
    scene.CreateObject("object").AddComponent<Drifter>();
  }
  loop.RunFrame(1.0 / 60.0);
  for (auto _ : state) loop.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoopFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
