#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "platform/store/PlayerPrefs.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace {

// Blank lines are skipped, but parse throws on anything that is not JSON, so stray text on
// standard output fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

}  // namespace

TEST(Autoplay, TheBotReportsEveryBattleAndASummary) {
  TempDir data;
  ProgramRun run =
      RunProgram({"--headless", "--autoplay", "--battles", "2", "--seed", "1", "--data-dir", data.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& battle = lines[static_cast<size_t>(i)];
    EXPECT_EQ(battle["battle"], i + 1);
    for (const char* field : {"result", "seconds", "coins", "sent", "killed", "playerStage", "enemyStage", "balance"}) {
      EXPECT_TRUE(battle.contains(field)) << field;
    }
  }
  const nlohmann::json& summary = lines[2];
  EXPECT_EQ(summary["summary"], true);
  EXPECT_EQ(summary["battles"], 2);
  EXPECT_EQ(summary["ageReachedAt"][0], 0);
  EXPECT_TRUE(summary["ageReachedAt"][1].is_null()) << "without --progress it never evolves";
  // A new player's first battle is won; the second, against the next stage, is lost.
  EXPECT_EQ(lines[0]["result"], "win");
  EXPECT_EQ(lines[1]["result"], "lose");
  EXPECT_EQ(summary["winShare"], 0.5);
  EXPECT_EQ(summary["longestLosingStreak"], 1);
  EXPECT_TRUE(summary["tutorialDoneAt"].is_null()) << "a bot that only fights never finishes the tutorial";
}

// A short climb, as the progressing bot plays it through the real controls: the first age's
// evolution priced low enough to reach in a few battles. The length of the real climb (the second
// age within 15 to 40 battles, the share of wins, the longest losing run) is the shipped data's,
// and scripts/balance checks it on a release build over 20 seeds: under the sanitizers the 40
// battles it takes run far past a test's time.
TEST(Autoplay, WithProgressTheBotFinishesTheTutorialAndEvolvesOnceItHoldsThePrice) {
  AssetFolderCopy config(kShippedAssets / "config");
  config.Edit("progress.json", [](nlohmann::json& progress) { progress["evolveCosts"][1] = 2000; });
  TempDir data;
  ProgramRun run = RunProgram({"--headless", "--autoplay", "--progress", "--battles", "6", "--seed", "1", "--config",
                               config.dir().string(), "--data-dir", data.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  const nlohmann::json& summary = lines.back();
  ASSERT_TRUE(summary["ageReachedAt"][1].is_number()) << summary.dump();
  // The free gems and the daily tasks' gems go into single draws, 100 gems each.
  int gemsSpent = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) gemsSpent += lines[i]["gemsSpent"].get<int>();
  EXPECT_GE(gemsSpent, 100);
  EXPECT_EQ(gemsSpent % 100, 0);
  EXPECT_EQ(summary["gemsSpent"], gemsSpent);
  // A fair start: the first battle won and the tutorial done within five.
  EXPECT_EQ(lines.front()["result"], "win");
  ASSERT_TRUE(summary["tutorialDoneAt"].is_number()) << summary.dump();
  EXPECT_LE(summary["tutorialDoneAt"].get<int>(), 5);

  ProgramRun after = RunProgram({"--headless", "--config", config.dir().string(), "--data-dir", data.path().string()});
  const nlohmann::json state = nlohmann::json::parse(after.LastLine());
  EXPECT_EQ(state["tutorialStep"], 5);
  EXPECT_EQ(state["playerStage"], 1);
}

TEST(Autoplay, ProgressIsAChoiceOfTheBotOnly) {
  ProgramRun run = RunProgram({"--headless", "--progress"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--progress is a choice of the bot; add --autoplay"), std::string::npos) << run.err;
}

TEST(Autoplay, BalancesAtTheLargestValueNeitherWrapNorStopTheProgressingBot) {
  TempDir data;
  {
    engine::PlayerPrefs::OpenResult opened = engine::PlayerPrefs::Open(data / "prefs.db");
    ASSERT_TRUE(opened.prefs) << opened.error;
    opened.prefs->SetInt("Gems", INT_MAX);
    opened.prefs->SetInt("Coins", INT_MAX);
    ASSERT_EQ(opened.prefs->Save(), "");
  }
  ProgramRun run = RunProgram(
      {"--headless", "--autoplay", "--progress", "--battles", "5", "--seed", "1", "--data-dir", data.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_GE(lines[i]["balance"].get<int>(), 0) << lines[i].dump();
  const nlohmann::json& summary = lines.back();
  // Gems that cover millions of draws: each visit home draws for a while, then leaves the
  // card screens closed and goes on.
  EXPECT_GT(summary["gemsSpent"].get<int>(), 0);
  ASSERT_TRUE(summary["tutorialDoneAt"].is_number()) << summary.dump();
  EXPECT_NE(run.err.find("passes the largest balance"), std::string::npos) << "a credit held at the limit says so";

  ProgramRun after = RunProgram({"--headless", "--data-dir", data.path().string()});
  const nlohmann::json state = nlohmann::json::parse(after.LastLine());
  EXPECT_EQ(state["tutorialStep"], 5);
}
