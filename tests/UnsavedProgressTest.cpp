#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/ShellFixture.h"
#include "support/StoreWriteLock.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/home/SaveWarningView.h"

namespace fs = std::filesystem;

namespace {

// What the file itself holds under `key`, read past the game's memory; -1 when absent.
long long InFile(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  long long value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace

class UnsavedProgress : public ShellFixture {
 protected:
  fs::path File() const { return dir.path() / "prefs.db"; }
  bool WarningShown() { return scene().Find("Canvas/SaveWarning/Panel")->activeSelf(); }
  std::string WarningText() {
    return scene().Find("Canvas/SaveWarning/Panel/Message")->GetComponent<engine::Text>()->text();
  }
  // A won battle with coins collected, up to its payout screen.
  void WinWithCoins(int coins) {
    ASSERT_TRUE(Click("Canvas/HomeView/BattleButton"));
    CollectCoins(coins);
    game().Win();
    Seconds(1.3);
    ASSERT_TRUE(ui().battleRewardView->isShow);
  }
};

TEST_F(UnsavedProgress, APayoutMadeWhileAnotherProgramHoldsTheStoreLandsInTheFileOnceItLetsGo) {
  LaunchWithTutorialDone();
  WinWithCoins(250);
  const std::string coins = assets.gameConfig.coinCacheTag;
  ASSERT_FALSE(WarningShown());

  StoreWriteLock lock(File());
  LogCapture log;
  // Pressed twice at once and again a frame later: one payout.
  ASSERT_TRUE(Click("Canvas/BattleRewardView/Box/Collect"));
  Click("Canvas/BattleRewardView/Box/Collect");
  Frames(1);
  Click("Canvas/BattleRewardView/Box/Collect");
  EXPECT_EQ(data().coinCache(), 250);
  EXPECT_EQ(InFile(File(), coins), -1);
  EXPECT_TRUE(WarningShown());
  EXPECT_EQ(WarningText(), SaveWarningView::NoticeFor("another program holds the store"));

  // Held for three seconds: the retries fail quietly and the notice stays, once.
  Seconds(3);
  EXPECT_EQ(InFile(File(), coins), -1);
  EXPECT_TRUE(WarningShown());
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "'" + coins + "'"), 1) << log.All();

  // Let go: the next retry writes the coins without the game storing anything new.
  lock.Release();
  Seconds(1.1);
  EXPECT_EQ(InFile(File(), coins), 250);
  EXPECT_FALSE(store().HasUnsavedChanges());
  EXPECT_FALSE(WarningShown());
  Restart();
  EXPECT_EQ(store().GetInt(coins), 250);
}

TEST_F(UnsavedProgress, GoingToTheBackgroundSavesAtOnce) {
  LaunchWithTutorialDone();
  const std::string gems = assets.gameConfig.gemTag;
  {
    StoreWriteLock lock(File());
    LogCapture log;
    data().AddMoreGems(30);
  }
  EXPECT_EQ(InFile(File(), gems), -1);
  scene().BroadcastApplicationPause(true);
  EXPECT_EQ(InFile(File(), gems), 30);
}
