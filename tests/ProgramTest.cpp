#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Program.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFreshHome =
    R"({"state":"HOME","coins":0,"gems":0,"playerStage":0,"enemyStage":0,"foodProduceStage":0,"baseHPStage":0,"tutorialStep":0})";

}  // namespace

TEST(Program, AHeadlessRunOnAFreshDataFolderEndsAtHomeWithItsSummaryLine) {
  TempDir data;
  ProgramRun run = RunProgram({"--headless", "--data-dir", data.path().string(), "--seed", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.LastLine(), kFreshHome);
  EXPECT_TRUE(fs::exists(data / "prefs.db"));

  // A run that stops before the loading screen is done reports the state it was in.
  ProgramRun early = RunProgram({"--headless", "--frames", "3", "--data-dir", data.path().string()});
  EXPECT_EQ(early.exitCode, 0);
  EXPECT_EQ(early.LastLine(), kFreshHome);
}

TEST(Program, BrokenConfigurationStopsWithOneMessageNamingFileAndPath) {
  TempDir dir;
  fs::copy(fs::path(WARLANES_SOURCE_ASSETS) / "config", dir / "config");
  {
    std::ofstream broken(dir / "config" / "waves.json", std::ios::trunc);
    broken << R"([{"waves": [], "waveIndicatorTimes": []}])";
  }
  ProgramRun run = RunProgram({"--headless", "--config", (dir / "config").string(), "--data-dir", dir.path().string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("waves.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("/0/waves"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_TRUE(run.out.empty());
}

TEST(Program, ACorruptStoreIsKeptAsideAndTheGameStartsAfresh) {
  TempDir data;
  {
    std::ofstream garbage(data / "prefs.db", std::ios::binary);
    garbage << "this is not a database, it is a shopping list: eggs, milk, flour";
  }
  ProgramRun run = RunProgram({"--headless", "--data-dir", data.path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.LastLine(), kFreshHome);
  EXPECT_NE(run.err.find("error:"), std::string::npos) << run.err;
  int setAside = 0;
  for (const auto& entry : fs::directory_iterator(data.path())) {
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
      ++setAside;
      std::ifstream kept(entry.path());
      std::string text((std::istreambuf_iterator<char>(kept)), {});
      EXPECT_NE(text.find("shopping list"), std::string::npos);
    }
  }
  EXPECT_EQ(setAside, 1);
}

TEST(Program, TheWindowedRunOpensARealWindowAndRunsItsFrames) {
  TempDir data;
  // The offscreen video driver gives SDL a real window without a display. Its Mesa drivers
  // leak on exit and are unloaded before the leak check can name them, so this child runs
  // without it; the same game code runs under the leak check everywhere else.
  ProgramRun run = RunProgram({"--frames", "5", "--data-dir", data.path().string()},
                              {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}
