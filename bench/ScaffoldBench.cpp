#include <benchmark/benchmark.h>

#include "platform/engine/Math.h"

// Composing two transforms, the unit of work behind every world-position read.
static void BM_TransformCompose(benchmark::State& state) {
  engine::Mat4 parent = engine::Mat4::TRS({1, 2, 0}, engine::Quat::Euler(0, 180, 0), {1, 1, 1});
  engine::Mat4 local = engine::Mat4::TRS({0.5f, 0, 0}, engine::Quat::Identity(), {-1, 1, 1});
  for (auto _ : state) benchmark::DoNotOptimize(parent * local);
}
BENCHMARK(BM_TransformCompose);
