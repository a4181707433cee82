/*
 * Times the synthesis of the game's sounds, first the whole named set plus the music, then the
 * music alone. The names come from the loaded sound configuration, so only the first benchmark
 * needs the assets.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "config/GameAssets.h"
#include "scene/sound/GameSounds.h"
#include "scene/sound/Music.h"
#include "scene/sound/SoundRecipes.h"

namespace {

const GameAssets* Assets() {
  // Loaded on the first call and kept until exit, so the returned pointer stays valid; it is null
  // if loading failed.
  static const auto loaded = LoadGameAssets(std::filesystem::path(WARLANES_SOURCE_ASSETS) / "config");
  return loaded.assets.get();
}

}  // namespace

// Every clip of the game: each name of the sound set, and the music.
static void BM_SynthesizeClips(benchmark::State& state) {
  const GameAssets* assets = Assets();
  if (!assets) {
    state.SkipWithError("the assets could not be loaded");
    return;
  }
  const auto names = SoundSetNames(assets->soundConfig);
  for (auto _ : state) {
    for (const auto& name : names) benchmark::DoNotOptimize(SynthesizeSound(name));
    benchmark::DoNotOptimize(SynthesizeMusic());
  }
  // The extra one is the music.
  state.counters["clips"] = static_cast<double>(names.size() + 1);
}
BENCHMARK(BM_SynthesizeClips)->Unit(benchmark::kMillisecond);

static void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SynthesizeMusic());
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);
