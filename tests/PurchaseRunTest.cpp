// Purchase runs of the program: the bot buys deposit products through the real controls,
// paying on the checkout page of the game's own test payment server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/json/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace {

std::vector<engine::json::Value> JsonLines(const std::string& text) {
  std::vector<engine::json::Value> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '{') lines.push_back(engine::json::Parse(line));
  }
  return lines;
}

int StoredGems(const std::filesystem::path& folder) {
  auto prefs = engine::PlayerPrefs::Open(folder / "prefs.db").prefs;
  return prefs ? prefs->GetInt("Gems") : -1;
}

}  // namespace

TEST(PurchaseRun, TheBotBuysProductsOnTheGamesOwnTestPaymentsAndEveryPaymentIsCredited) {
  TempDir dir;
  ProgramRun run = RunProgram({"--headless", "--autoplay", "--purchases", "3", "--seed", "5", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  int gems = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i]["purchase"], i + 1);
    EXPECT_EQ(lines[i]["channel"], "paypal");
    EXPECT_EQ(lines[i]["result"], "credited") << lines[i].dump();
    gems += lines[i]["gems"].get<int>();
  }
  EXPECT_EQ(lines[0].dump(), R"({"purchase":1,"product":1,"channel":"paypal","result":"credited","gems":500})");
  EXPECT_EQ(lines[3].dump(), R"({"summary":true,"purchases":3,"credited":3,"gems":3500})");
  EXPECT_EQ(gems, 3500);
  EXPECT_EQ(StoredGems(dir.path()), 3500);
  EXPECT_NE(run.err.find("test payments:"), std::string::npos);
}

TEST(PurchaseRun, ASettingsFileWithAnHttpsRootNeverStartsTheTestPayments) {
  TempDir dir;
  std::ifstream shipped(std::filesystem::path(WARLANES_SOURCE_ASSETS) / "settings.json");
  auto settings = engine::json::Parse(std::string(std::istreambuf_iterator<char>(shipped), {}));
  settings["FunctionDefine"]["payCenterUrl"] = "https://127.0.0.1:1";
  ASSERT_TRUE(settings["testPayments"].get<bool>());
  const auto file = dir / "settings.json";
  std::ofstream(file) << settings.dump();
  ProgramRun run = RunProgram({"--headless", "--autoplay", "--purchases", "1", "--settings", file.string(), "--data-dir",
                               (dir / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("test payments:"), std::string::npos);
  EXPECT_NE(run.err.find("127.0.0.1 port 1"), std::string::npos) << "the launch went to the root of the file";
  EXPECT_EQ(run.LastLine(), R"({"summary":true,"purchases":1,"credited":0,"gems":0})");
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "sandbox-orders.db"));
}
