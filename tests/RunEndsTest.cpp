// Runs of the program that must end, whatever they meet: a signal, no display, a battle that
// neither side can win.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

// POSIX leaves it to the program to declare this variable; handing it to posix_spawn gives the
// child the environment of the test.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The game started as a child that runs on while the test watches its standard output.
class RunningProgram {
 public:
  explicit RunningProgram(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> command = BuiltProgramCommand(WARLANES_BINARY);
    args.insert(args.begin(), command.begin(), command.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    fd_ = out[0];
  }
  ~RunningProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  // Reads until the output holds `text` or `seconds` have passed.
  bool WaitFor(const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (out.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  // Sends `signal` and waits for the exit; the exit code, or 128 + the signal that ended it.
  int Stop(int signal) {
    kill(pid_, signal);
    // Bounded, so a program that ignores the signal fails the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadSome(1000)) {
    }
    for (siginfo_t info{};
         waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;) {
      if (std::chrono::steady_clock::now() > end) kill(pid_, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string out;

 private:
  bool ReadSome(int timeoutMs) {
    // False stands for a timeout, an error or the end of the output alike; a timeout of -1 waits
    // without limit.
    pollfd fd{fd_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    out.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
};

std::string LastLine(const std::string& out) {
  ProgramRun run;
  run.out = out;
  return run.LastLine();
}

// Gives -1 when the file does not open, the query cannot be prepared or the key has no row.
int StoredInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  // SQLite wants the handle closed even after a failed open, and closing a null one does nothing.
  sqlite3_close(db);
  return value;
}

}  // namespace

TEST(RunEnds, ASignalStopsAHeadlessRunAtTheEndOfAFrameWithItsProgressSavedAndReported) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempDir data;
    RunningProgram run(
        {"--headless", "--autoplay", "--battles", "200", "--seed", "2", "--data-dir", data.path().string()});
    ASSERT_TRUE(run.WaitFor("\"battle\":1,", 240)) << run.out;
    EXPECT_EQ(run.Stop(signal), 128 + signal);
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.out));
    EXPECT_EQ(summary["summary"], true);
    EXPECT_GE(summary["battles"].get<int>(), 1);
    EXPECT_LT(summary["battles"].get<int>(), 200);
    // Every coin the summary counts is in the file.
    EXPECT_EQ(StoredInt(data / "prefs.db", "Coins"), summary["coins"].get<int>());
  }
}

TEST(RunEnds, AWindowRunWithoutADisplayExitsAtOnceNamingTheHeadlessRun) {
  TempDir data;
  const auto started = std::chrono::steady_clock::now();
  ProgramRun run =
      RunProgram({"--data-dir", data.path().string()}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

// A display that is named but has no server behind it (one that died, say) is not a desktop of
// SDL's stand-in driver: the run says it cannot show the window instead of drawing it for nobody.
TEST(RunEnds, AWindowRunOnADisplayNobodyServesExitsAtOnceSayingSo) {
  TempDir data;
  ProgramRun run = RunProgram({"--data-dir", data.path().string(), "--frames", "5"},
                              {"DISPLAY=:64999", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("cannot reach the display"), std::string::npos) << run.err;
}

TEST(RunEnds, ABattleNeitherSideCanWinIsLeftAtTheTimeLimitAndTheExitCodeSaysSo) {
  TempDir dir;
  fs::copy(fs::path(WARLANES_SOURCE_ASSETS) / "config", dir / "config");
  nlohmann::json stages;
  std::ifstream(dir / "config" / "stages.json") >> stages;
  for (auto& age : stages) {
    for (auto& unit : age["Units"]) unit["damage"] = 1e-30;
  }
  std::ofstream(dir / "config" / "stages.json", std::ios::trunc) << stages.dump();
  // Two minutes of game time stand in for the half hour a player's run waits.
  ProgramRun run = RunProgram({"--headless", "--autoplay", "--battles", "1", "--battle-time-limit", "120", "--seed",
                               "1", "--config", (dir / "config").string(), "--data-dir", dir.path().string()});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_NE(run.err.find("could not end"), std::string::npos) << run.err;
  const nlohmann::json summary = nlohmann::json::parse(run.LastLine());
  EXPECT_EQ(summary["battles"], 1);
  EXPECT_NE(run.out.find("\"abandoned\":true"), std::string::npos) << run.out;
}
