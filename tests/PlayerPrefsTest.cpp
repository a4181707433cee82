/*
 * Checks a persistent key-value store mainly by writing through one PlayerPrefs object, letting it
 * close, and reading back through a newly opened one, so that a value is judged by what reached
 * the file and not by what the writer still holds in memory. Trouble is made from outside: a lock
 * held on the file, a child process killed while writing, and files that are not stores. Tests
 * that need a trouble-free open go through OpenOrFail; those that expect trouble call Open and
 * look at its prefs, error and setAsideAs together. Each test works in a TempDir of its own, so no
 * file passes from one to the next.
 */
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "support/LogCapture.h"
#include "support/StoreWriteLock.h"
#include "support/TempDir.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A store that was opened by setting a damaged file aside counts as a failure here too, since
// error or setAsideAs is then filled. The checks are EXPECTs because gtest's ASSERTs work only in
// functions returning void, so after a failure the caller can get null and has to assert on it.
// The move is needed because a member of a local is not moved out by a plain return.
std::unique_ptr<PlayerPrefs> OpenOrFail(const fs::path& file) {
  PlayerPrefs::OpenResult result = PlayerPrefs::Open(file);
  EXPECT_TRUE(result.prefs) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.setAsideAs, fs::path());
  return std::move(result.prefs);
}

// A missing file reads as an empty string, so a test that compares two files must first know that
// one of them has content.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream ends with the statement, which flushes and closes the file before the
// caller opens it. Existing content is replaced.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Fills the string from a fixed seed, so a failure repeats with the same bytes. The arithmetic
// wraps modulo 2^32 and the top byte is taken, because the low bits of such a generator repeat
// quickly. The first byte comes out as 5, so the result cannot begin with the "SQLite format 3"
// header.
std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 12345;
  for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  return bytes;
}

// Goes to SQLite directly, so a test can build databases that PlayerPrefs would not make. The file
// is created if it is missing, and closed before returning so that its bytes can be read. A failed
// ASSERT leaves this function only, not the calling test.
void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Round 1 and i 25 give "r1-25"; the dash keeps the two numbers apart, so no two pairs share a
// key.
std::string NumberedKey(int round, int i) {
  std::string key = "r";
  key += std::to_string(round);
  key += '-';
  key += std::to_string(i);
  return key;
}

}  // namespace

TEST(PlayerPrefs, ValuesOfEachTypeSurviveReopeningAndMissingKeysReadAsDefaults) {
  TempDir dir;
  // Neither folder exists yet, so Open has to create both of them.
  fs::path file = dir.path() / "nested" / "folder" / "prefs.db";
  {
    auto prefs = OpenOrFail(file);
    ASSERT_TRUE(prefs);
    // The file is there from opening, before the first Set.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(prefs->HasKey("coins"));
    EXPECT_EQ(prefs->GetInt("coins"), 0);
    EXPECT_EQ(prefs->GetInt("coins", 42), 42);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.0f);
    EXPECT_EQ(prefs->GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs->GetString("name"), "");
    EXPECT_EQ(prefs->GetString("name", "guest"), "guest");

    prefs->SetInt("coins", -1250);
    prefs->SetFloat("volume", 0.8f);
    prefs->SetString("name", "Ada");
    prefs->SetInt("gems", 1);
    // The second Set must win, and the lowest int shows that the sign and the full range are kept.
    prefs->SetInt("gems", std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetInt("coins", 7), -1250);
    EXPECT_EQ(prefs->GetString("name"), "Ada");
  }
  // The first object went out of scope above, so these values can come only from the file.
  auto prefs = OpenOrFail(file);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->GetInt("coins"), -1250);
  EXPECT_EQ(prefs->GetFloat("volume"), 0.8f);
  EXPECT_EQ(prefs->GetString("name"), "Ada");
  EXPECT_EQ(prefs->GetInt("gems"), std::numeric_limits<int>::min());
  EXPECT_TRUE(prefs->HasKey("name"));
}

// Values are compared as bits, because a NaN is unequal to itself and -0.0f equals 0.0f, which
// would fail a good NaN and pass a lost sign. SQLite turns a NaN bound as a floating-point number
// into NULL, so that case needs more than a plain REAL column.
TEST(PlayerPrefs, FloatsComeBackBitForBit) {
  const float cases[] = {0.1f,
                         -0.0f,
                         1.0f / 3.0f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::infinity(),
                         std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
  TempDir dir;
  {
    auto prefs = OpenOrFail(dir / "prefs.db");
    ASSERT_TRUE(prefs);
    for (std::size_t i = 0; i < std::size(cases); ++i) prefs->SetFloat(std::to_string(i), cases[i]);
  }
  auto prefs = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(prefs);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The default 9.0f is not among the cases, so a missing key cannot pass for a stored value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs->GetFloat(std::to_string(i), 9.0f)),
              std::bit_cast<std::uint32_t>(cases[i]))
        << "case " << i;
  }
}

TEST(PlayerPrefs, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  TempDir dir;
  {
    auto prefs = OpenOrFail(dir / "prefs.db");
    ASSERT_TRUE(prefs);
    prefs->SetInt("n", 3);
    prefs->SetFloat("f", 2.0f);
    prefs->SetString("s", "12");
    prefs->SetInt("changed", 5);
    prefs->SetString("changed", "five");  // a Set of another type replaces the value
  }
  // Reopening makes the type come from the file as well, not just the value.
  auto prefs = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(prefs);
  // The defaults differ from what a conversion would give: 3 read as a float would be 3.0f, and
  // the text "12" read as an int would be 12.
  EXPECT_EQ(prefs->GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(prefs->GetString("n", "d"), "d");
  EXPECT_EQ(prefs->GetInt("f", -1), -1);
  EXPECT_EQ(prefs->GetInt("s", -1), -1);
  EXPECT_EQ(prefs->GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(prefs->GetInt("changed", -1), -1);
  EXPECT_EQ(prefs->GetString("changed"), "five");
}

TEST(PlayerPrefs, HostileKeysAndValuesAreStoredAsPlainData) {
  // The quotes, SQL fragments and parameter marks would do harm if text were pasted into a
  // statement. "007" and " 1.5e3" would lose their spelling in a column that turns number-like
  // text into numbers. The s suffix keeps the bytes after the NUL, which a plain literal converted
  // to a string would drop.
  const std::vector<std::string> texts = {
      "",
      "'",
      "\"",
      "it's; DROP TABLE prefs; --",
      "x'); DELETE FROM prefs; SELECT ('",
      "?1 ?2 :name @p $v",
      "007",
      " 1.5e3",
      "ümlaut Ωmega 日本語 🎮",
      "\xff\xfe not valid UTF-8 \xc3",
      "nul\0inside"s,
      std::string(200'000, 'z'),
  };
  TempDir dir;
  {
    auto prefs = OpenOrFail(dir / "prefs.db");
    ASSERT_TRUE(prefs);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Each text serves as a key whose value is the next text. The index wraps at the end, so the
      // last of the 12, the long one, holds the empty string.
      prefs->SetString(texts[i], texts[(i + 1) % texts.size()]);
      // The same text under a plain key tells a damaged value from a damaged key.
      prefs->SetString("value" + std::to_string(i), texts[i]);
    }
  }
  auto prefs = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(prefs);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // With "missing" as the default, a stored empty string can be told from an absent key.
    EXPECT_EQ(prefs->GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]) << "key " << i;
    EXPECT_EQ(prefs->GetString("value" + std::to_string(i), "missing"), texts[i]) << "value " << i;
  }
  EXPECT_FALSE(prefs->HasKey("nul"));  // the key with a NUL is not cut short
  // Writing still works, so the table outlived the DROP and DELETE texts.
  prefs->SetInt("still works", 1);
  EXPECT_EQ(prefs->GetInt("still works"), 1);
}

TEST(PlayerPrefs, DeletedKeysStayDeleted) {
  TempDir dir;
  {
    auto prefs = OpenOrFail(dir / "prefs.db");
    ASSERT_TRUE(prefs);
    prefs->SetInt("gone", 1);
    prefs->SetString("kept", "yes");
    prefs->SetFloat("back", 1.5f);
    prefs->DeleteKey("gone");
    // Deleting a key that does not exist must do nothing, and must not leave a trace that HasKey
    // finds later.
    prefs->DeleteKey("never there");
    prefs->DeleteKey("back");
    // A Set after a delete of the same key brings it back with the new value.
    prefs->SetFloat("back", 2.5f);
    EXPECT_FALSE(prefs->HasKey("gone"));
    EXPECT_EQ(prefs->GetInt("gone", 9), 9);
  }
  auto prefs = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(prefs);
  EXPECT_FALSE(prefs->HasKey("gone"));
  EXPECT_FALSE(prefs->HasKey("never there"));
  EXPECT_EQ(prefs->GetString("kept"), "yes");
  EXPECT_EQ(prefs->GetFloat("back"), 2.5f);
}

// A write that is skipped cannot be seen from its result, so the file is locked and the error log
// shows which calls tried to write.
TEST(PlayerPrefs, SettingTheStoredValueAgainWritesNothing) {
  TempDir dir;
  auto prefs = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(prefs);
  const float nan = std::bit_cast<float>(0x7fc00001u);
  // These values must be in the file before the lock is taken, as the calls below repeat them.
  prefs->SetInt("coins", 1);
  prefs->SetString("name", "a");
  prefs->SetFloat("nan", nan);
  prefs->SetFloat("zero", 0.0f);

  // While another writer holds the file, any write that is attempted fails and is logged.
  StoreWriteLock lock(dir / "prefs.db");
  LogCapture log;
  prefs->SetInt("coins", 1);
  prefs->SetString("name", "a");
  // A comparison with == would find the NaN changed each time and write it again.
  prefs->SetFloat("nan", nan);
  prefs->DeleteKey("never there");
  EXPECT_TRUE(log.Errors().empty());
  prefs->SetFloat("coins", 1.0f);  // same number, other type
  prefs->SetFloat("zero", -0.0f);  // equal as numbers, not as stored bits
  // Exactly the two calls that change type or bits tried to write.
  EXPECT_EQ(log.Errors().size(), 2u);
}

// SIGKILL runs no destructors and flushes nothing, so a key that survives was handed to the system
// before its Set returned.
TEST(PlayerPrefs, AWriteThatHasReturnedSurvivesTheProcessBeingKilled) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  std::vector<std::pair<std::string, int>> reported;
  // Each round kills its writer at another point; later rounds reopen a store whose previous
  // writer was killed.
  for (int round : {0, 1, 2}) {
    // The number of reports to wait for in each round before the kill.
    const std::size_t killAfter[] = {1, 300, 2000};
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      // The child opens a store of its own after the fork, since an SQLite connection must not be
      // carried across one.
      auto prefs = PlayerPrefs::Open(file).prefs;
      if (!prefs) _exit(2);
      for (int i = 0;; ++i) {
        prefs->SetInt(NumberedKey(round, i), i * 7 + round);
        // The report follows the Set, so a number the parent reads stands for a write that has
        // returned. _exit skips the exit handlers and stream buffers copied from the parent.
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
      }
    }
    // While the parent kept its own write end open, the read loop would never see the end of the
    // pipe.
    close(fds[1]);
    std::size_t received = 0;
    bool killed = false;
    int i;
    // The loop goes on after the kill to collect reports still in the pipe, and ends when the
    // child's death closes the last write end.
    while (read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) {
      // Rebuilds what the child wrote: round 2 and i 10 give key "r2-10" with value 72.
      reported.emplace_back(NumberedKey(round, i), i * 7 + round);
      if (++received == killAfter[round] && !killed) {
        kill(child, SIGKILL);
        killed = true;
      }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A plain exit with 2 or 3 means the child failed to open the store or to report, so the round
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto prefs = OpenOrFail(file);
    ASSERT_TRUE(prefs);
    // The list keeps growing over the rounds, so keys from earlier rounds are checked again after
    // each later kill.
    for (const auto& [key, value] : reported) {
      ASSERT_EQ(prefs->GetInt(key, -1), value) << key << " in round " << round;
    }
  }
}

void MakeGarbage(const fs::path& file) {
  WriteBytes(file, Garbage(4096));
  // SQLite looks for a write-ahead log under the database name plus "-wal". += appends to the name
  // itself, where /= would start a new path component.
  WriteBytes(fs::path(file) += "-wal", Garbage(1000));
}

// Shorter than SQLite's 100-byte file header.
void MakeShortGarbage(const fs::path& file) { WriteBytes(file, "abc"); }

void MakeTruncatedStore(const fs::path& file) {
  {
    auto prefs = PlayerPrefs::Open(file).prefs;
    ASSERT_TRUE(prefs);
    // Enough rows to fill many pages, so that cutting the file in half leaves the header whole and
    // takes data pages away. The scope closes the store before the cut.
    for (int i = 0; i < 2000; ++i) prefs->SetString("coins" + std::to_string(i), "xxxxxxxxxx");
  }
  fs::resize_file(file, fs::file_size(file) / 2);
}

// A file that is not a store: written by `make`, or a SQLite database made by `sql`.
struct UnusableFile {
  // Becomes part of the gtest test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // When this is set it is used and sql is ignored; otherwise sql must be set.
  void (*make)(const fs::path& file);
  const char* sql;
  // gtest finds this by argument lookup and prints the name in place of the struct's raw bytes.
  friend void PrintTo(const UnusableFile& file, std::ostream* out) { *out << file.name; }
};

class SetAside : public testing::TestWithParam<UnusableFile> {};

TEST_P(SetAside, AnUnusableFileIsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  if (GetParam().make) {
    GetParam().make(file);
  } else {
    Exec(file, GetParam().sql);
  }
  // Read before Open, which moves the file away.
  std::string bytes = ReadBytes(file);
  // Without this, a lost file would compare equal below, as both would read as empty.
  ASSERT_FALSE(bytes.empty());
  bool hadWal = fs::exists(dir / "prefs.db-wal");
  std::string walBytes = hadWal ? ReadBytes(dir / "prefs.db-wal") : "";

  PlayerPrefs::OpenResult result = PlayerPrefs::Open(file);
  ASSERT_TRUE(result.prefs) << result.error;
  // A usable store together with an error text is how a set-aside is reported.
  EXPECT_NE(result.error, "");
  EXPECT_EQ(result.setAsideAs.parent_path(), dir.path());
  // rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(result.setAsideAs.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << result.setAsideAs;
  EXPECT_EQ(ReadBytes(result.setAsideAs), bytes);
  if (hadWal) {
    fs::path asideWal = result.setAsideAs;
    asideWal += "-wal";
    // The log must follow its database under the matching name, or SQLite would not find it there.
    EXPECT_EQ(ReadBytes(asideWal), walBytes);
  }

  // "coins" also occurs as a column or a row in some of the parameters, so this shows that nothing
  // was taken over from the old file.
  EXPECT_FALSE(result.prefs->HasKey("coins"));
  EXPECT_FALSE(result.prefs->HasKey("prefs"));
  result.prefs->SetInt("coins", 10);
  result.prefs.reset();
  auto reopened = OpenOrFail(file);  // the new store is accepted as it is
  ASSERT_TRUE(reopened);
  // This would fail if the trigger that empties the table after an insert had come along into the
  // new store.
  EXPECT_EQ(reopened->GetInt("coins"), 10);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, SetAside,
    testing::Values(
        UnusableFile{"Garbage", MakeGarbage, nullptr},
        UnusableFile{"ShortGarbage", MakeShortGarbage, nullptr},
        UnusableFile{"TruncatedStore", MakeTruncatedStore, nullptr},
        UnusableFile{"TableOfWrongShape", nullptr, "CREATE TABLE prefs (k, v)"},
        UnusableFile{"OtherDatabase", nullptr,
                     "CREATE TABLE scores (coins INTEGER); INSERT INTO scores VALUES (5)"},
        UnusableFile{"TableWithTrigger", nullptr,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type, value);"
                     "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END"},
        UnusableFile{"ViewNamedPrefs", nullptr,
                     "CREATE VIEW prefs AS SELECT 'coins' AS key, 0 AS type, 1 AS value"}),
    [](const testing::TestParamInfo<UnusableFile>& info) { return info.param.name; });
// clang-format on

TEST(PlayerPrefs, EachSetAsideGetsANameOfItsOwn) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  std::vector<fs::path> asides;
  for (int i = 0; i < 3; ++i) {
    // Each pass puts different text at the same path, so a reused name would show as an earlier
    // text overwritten.
    WriteBytes(file, "garbage " + std::to_string(i));
    PlayerPrefs::OpenResult result = PlayerPrefs::Open(file);
    ASSERT_TRUE(result.prefs) << result.error;
    asides.push_back(result.setAsideAs);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadBytes(asides[i]), "garbage " + std::to_string(i));
}

// In the first path the parent is a regular file, so no folder can be made; in the second the path
// itself is a directory, which must be neither replaced nor moved aside.
TEST(PlayerPrefs, NoStoreWhereNothingCanBeCreated) {
  TempDir dir;
  WriteBytes(dir / "file", "x");
  fs::create_directory(dir / "prefs.db");
  for (const fs::path& file : {dir / "file" / "prefs.db", dir / "prefs.db"}) {
    PlayerPrefs::OpenResult result = PlayerPrefs::Open(file);
    EXPECT_FALSE(result.prefs) << file;
    EXPECT_NE(result.error, "") << file;
    EXPECT_EQ(result.setAsideAs, fs::path()) << file;
  }
  EXPECT_TRUE(fs::is_directory(dir / "prefs.db"));
}

TEST(PlayerPrefs, RefusedWritesStayQueuedAndLandWithTheNextWriteOnceTheLockIsGone) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  auto prefs = OpenOrFail(file);
  ASSERT_TRUE(prefs);
  // Both keys reach the file before the lock, so the refused calls below are a real change and a
  // real delete.
  prefs->SetInt("coins", 1);
  prefs->SetInt("gone", 1);

  StoreWriteLock lock(file);
  {
    LogCapture log;
    prefs->SetInt("coins", 2);
    prefs->DeleteKey("gone");
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("another program holds the store"), std::string::npos) << log.Errors()[0];
    // The message carries both the plain cause and SQLite's own wording, "database is locked".
    EXPECT_NE(log.Errors()[0].find("locked"), std::string::npos) << log.Errors()[0];
    // Tries that fail again are not logged again.
    prefs->SetInt("coins", 3);
    EXPECT_NE(prefs->Save(), "");
    EXPECT_EQ(log.Errors().size(), 2u);
  }
  EXPECT_TRUE(prefs->HasUnsavedChanges());
  EXPECT_EQ(prefs->WriteProblem(), "another program holds the store");
  // Memory runs ahead of the file: reads give the newest value and the deletion although neither
  // has landed.
  EXPECT_EQ(prefs->GetInt("coins"), 3);
  EXPECT_FALSE(prefs->HasKey("gone"));

  // The next write of any key carries the queued ones into the file.
  lock.Release();
  {
    LogCapture log;
    prefs->SetInt("other", 1);
    EXPECT_TRUE(log.Errors().empty());
  }
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  EXPECT_EQ(prefs->WriteProblem(), "");
  // A second object on the same file shows what was written, while prefs would answer from memory.
  auto reader = OpenOrFail(dir / "prefs.db");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->GetInt("coins"), 3);
  EXPECT_FALSE(reader->HasKey("gone"));
  EXPECT_EQ(reader->GetInt("other"), 1);
}

TEST(PlayerPrefs, SaveLandsTheQueuedWritesAndSaysWhetherTheFileHoldsEverything) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  auto prefs = OpenOrFail(file);
  ASSERT_TRUE(prefs);
  {
    // Lock and log end with this scope, so the Save after it meets no lock.
    StoreWriteLock lock(file);
    LogCapture log;
    prefs->SetInt("coins", 7);
    EXPECT_NE(prefs->Save(), "");
  }
  // No Set comes in between, so Save alone has to land the queued value.
  EXPECT_EQ(prefs->Save(), "");
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  prefs.reset();
  prefs = OpenOrFail(file);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->GetInt("coins"), 7);
}

TEST(PlayerPrefs, AStoreHeldByAnotherProgramAtStartNamesThatCause) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  // The temporary store closes at the end of the statement, before the other connection takes
  // hold.
  OpenOrFail(file)->SetInt("coins", 5);
  // Another program's exclusive hold keeps every other connection out, readers included.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In exclusive locking mode SQLite keeps its file locks after COMMIT, so the hold lasts until
  // the connection closes.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr),
            SQLITE_OK);
  PlayerPrefs::OpenResult result = PlayerPrefs::Open(file);
  EXPECT_FALSE(result.prefs);
  EXPECT_NE(result.error.find("another program holds the store"), std::string::npos) << result.error;
  // A busy store must not be reported as a damaged one, nor set aside as one would be.
  EXPECT_EQ(result.error.find("integrity"), std::string::npos) << result.error;
  EXPECT_EQ(result.setAsideAs, fs::path());
  sqlite3_close(holder);
  auto prefs = OpenOrFail(file);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->GetInt("coins"), 5);
}

TEST(PlayerPrefs, WritesMadeTogetherLandAllOrNone) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  auto prefs = OpenOrFail(file);
  ASSERT_TRUE(prefs);
  EXPECT_TRUE(prefs->WriteTogether([&] {
    prefs->SetInt("gems", 500);
    prefs->SetString("orders", "credited");
  }));

  // Refused by the file: none lands, both stay in memory, and Save writes them together.
  {
    StoreWriteLock lock(file);
    LogCapture log;
    // The refusal shows in the return value, yet both Sets stay in memory for the next Save.
    EXPECT_FALSE(prefs->WriteTogether([&] {
      prefs->SetInt("gems", 1000);
      prefs->SetString("orders", "credited twice");
    }));
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(prefs->GetInt("gems"), 1000);
    // The lock stops writers but not readers, so a second object opens normally and sees the old
    // pair.
    auto other = OpenOrFail(file);
    EXPECT_EQ(other->GetInt("gems"), 500);
    EXPECT_EQ(other->GetString("orders"), "credited");
  }
  prefs->Save();
  EXPECT_EQ(OpenOrFail(file)->GetInt("gems"), 1000);
  EXPECT_EQ(OpenOrFail(file)->GetString("orders"), "credited twice");

  // Killed between the two writes: neither is in the file.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child leaves the inherited prefs alone and writes through a connection of its own.
    auto writer = PlayerPrefs::Open(file).prefs;
    if (!writer) _exit(2);
    writer->WriteTogether([&] {
      writer->SetInt("gems", 2000);
      // The first Set has returned but the group is not finished, so 2000 must not show up in the
      // file.
      raise(SIGKILL);
      writer->SetString("orders", "never");
    });
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  // Drops the values held in memory, so the checks read the file.
  prefs.reset();
  prefs = OpenOrFail(file);
  EXPECT_EQ(prefs->GetInt("gems"), 1000);
  EXPECT_EQ(prefs->GetString("orders"), "credited twice");
}
