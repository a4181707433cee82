/*
 * Times single-integer writes to a store opened in a temporary folder of its own, which is removed
 * at the end.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/PlayerPrefs.h"

// One changed value reaching the file: the cost the game pays for every coin it stores.
static void BM_PlayerPrefsWrite(benchmark::State& state) {
  namespace fs = std::filesystem;
  // mkdtemp overwrites the six X's in place, so the path must be a mutable string.
  std::string dir = (fs::temp_directory_path() / "warlanes-prefs-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  {
    auto result = engine::PlayerPrefs::Open(fs::path(dir) / "prefs.db");
    if (!result.prefs) {
      state.SkipWithError(result.error.c_str());
    } else {
      int value = 0;
      for (auto _ : state) {
        // Flips between 0 and 1, so no write repeats the value before it.
        value ^= 1;
        result.prefs->SetInt("coinCache", value);
      }
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_PlayerPrefsWrite)->Repetitions(9)->ReportAggregatesOnly(true);
