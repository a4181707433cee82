// Purchase runs of the program: the bot buys deposit products through the real controls,
// paying on the checkout page of the game's own test payment server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <httplib.h>

#include "app/TestPayments.h"
#include "config/SceneSettings.h"
#include "platform/json/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "support/GameFixture.h"
#include "support/Program.h"
#include "support/SandboxProcess.h"
#include "support/TempDir.h"
#include "warlanes-sandbox/Sandbox.h"

namespace {

// In a forked child: becomes the game with these flags (through the emulator on a cross build).
[[noreturn]] void ExecGame(const std::vector<std::string>& args) {
  std::vector<std::string> command = BuiltProgramCommand(WARLANES_BINARY);
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

std::vector<engine::json::Value> JsonLines(const std::string& text) {
  std::vector<engine::json::Value> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '{') lines.push_back(engine::json::Parse(line));
  }
  return lines;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The purchase bot's typed card (number, grouped number, e-mail, CVC, expiry) and the keys of
// the shipped settings.
void ExpectNoSecretIn(const std::string& text) {
  for (const char* secret : {"4111111111111111", "4111 1111", "ann.lee@example.com", "cvc=737", "\"737\"", "12/20",
                             "wl-dev-paycenter-secret-7d41e0b9", "wl-dev-sign-3a9c2e7f41b8", "wl-dev-envelope1"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
}

int StoredGems(const std::filesystem::path& folder) {
  auto prefs = engine::PlayerPrefs::Open(folder / "prefs.db").prefs;
  return prefs ? prefs->GetInt("Gems") : -1;
}

}  // namespace

TEST(PurchaseRun, TheBotBuysProductsOnTheGamesOwnTestPaymentsAndEveryPaymentIsCredited) {
  TempDir dir;
  ProgramRun run =
      RunProgram({"--headless", "--autoplay", "--purchases", "3", "--seed", "5", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  int gems = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i]["purchase"], i + 1);
    EXPECT_EQ(lines[i]["channel"], i == 1 ? "card" : "paypal") << "every second purchase goes by card";
    EXPECT_EQ(lines[i]["result"], "credited") << lines[i].dump();
    gems += lines[i]["gems"].get<int>();
  }
  EXPECT_EQ(lines[0].dump(), R"({"purchase":1,"product":1,"channel":"paypal","result":"credited","gems":500})");
  EXPECT_EQ(lines[1]["channel"], "card");
  EXPECT_EQ(lines[3].dump(), R"({"summary":true,"purchases":3,"credited":3,"gems":3500})");
  EXPECT_EQ(gems, 3500);
  EXPECT_EQ(StoredGems(dir.path()), 3500);
  EXPECT_NE(run.err.find("test payments:"), std::string::npos);

  // Neither the typed card nor a key of the settings reaches a log line, the player's store or
  // the payment server's orders.
  const std::string stored = Bytes(dir / "prefs.db") + Bytes(dir / "prefs.db-wal") + Bytes(dir / "sandbox-orders.db") +
                             Bytes(dir / "sandbox-orders.db-wal");
  for (const std::string& text : {run.err, run.out, stored}) ExpectNoSecretIn(text);
}

namespace {

size_t ThreadsOfThisProcess() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

}  // namespace

// The test payments bind their port at once but start serving only when the game first calls
// them, and answer that first call; a run that never calls them ends without waiting for them.
TEST(PurchaseRun, TheTestPaymentsServeFromTheirFirstCall) {
  TempDir dir;
  std::string error;
  const size_t before = ThreadsOfThisProcess();
  {
    auto unused = app::TestPayments::Start(ShippedSettings().functionDefine, dir.path(), error);
    ASSERT_TRUE(unused) << error;
    EXPECT_LE(ThreadsOfThisProcess(), before + 1) << "one thread waits for the first call";
  }
  auto payments = app::TestPayments::Start(ShippedSettings().functionDefine, dir.path(), error);
  ASSERT_TRUE(payments) << error;
  httplib::Client client(payments->root());
  client.set_read_timeout(std::chrono::seconds(5));
  auto answer = client.Get("/_sandbox/health");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
}

TEST(PurchaseRun, TheTestPaymentServersRequestListKeepsNoCardData) {
  // The game's test payment server, here in the test, takes a whole run's calls; its request
  // list is read from memory afterwards.
  TempDir dir;
  std::string error;
  auto payments = app::TestPayments::Start(ShippedSettings().functionDefine, dir.path(), error);
  ASSERT_TRUE(payments) << error;
  std::ifstream shipped(std::filesystem::path(WARLANES_SOURCE_ASSETS) / "settings.json");
  auto settings = engine::json::Parse(std::string(std::istreambuf_iterator<char>(shipped), {}));
  settings["testPayments"] = false;
  settings["FunctionDefine"]["payCenterUrl"] = payments->root();
  const auto file = dir / "settings.json";
  std::ofstream(file) << settings.dump();
  ProgramRun run = RunProgram({"--headless", "--autoplay", "--purchases", "2", "--settings", file.string(),
                               "--data-dir", (dir / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.LastLine(), R"({"summary":true,"purchases":2,"credited":2,"gems":1500})") << run.out;
  const engine::json::Value requests = payments->server().Requests();
  bool cardLaunched = false;
  for (const auto& call : requests) cardLaunched |= call["api"] == "payments/credit_card";
  EXPECT_TRUE(cardLaunched) << "the card purchase went through this server";
  ExpectNoSecretIn(engine::json::Dump(requests));
  // The expiry goes as a year and a month of their own.
  const int year = static_cast<int>(
      std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())).year());
  for (const auto& call : requests) {
    for (const auto& pair : call["params"]) {
      const std::string value = pair[1].get<std::string>();
      EXPECT_TRUE(value != std::to_string(year + 3) && (pair[0] != "month" || value == "***")) << pair.dump();
    }
  }
}

TEST(PurchaseRun, ASettingsFileWithAnHttpsRootNeverStartsTheTestPayments) {
  TempDir dir;
  std::ifstream shipped(std::filesystem::path(WARLANES_SOURCE_ASSETS) / "settings.json");
  auto settings = engine::json::Parse(std::string(std::istreambuf_iterator<char>(shipped), {}));
  settings["FunctionDefine"]["payCenterUrl"] = "https://127.0.0.1:1";
  ASSERT_TRUE(settings["testPayments"].get<bool>());
  const auto file = dir / "settings.json";
  std::ofstream(file) << settings.dump();
  ProgramRun run = RunProgram({"--headless", "--autoplay", "--purchases", "1", "--settings", file.string(),
                               "--data-dir", (dir / "data").string()});
  // No server ever answered: the purchase is neither paid nor failed, and the run says so.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("1 purchase(s) still pending"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("test payments:"), std::string::npos);
  EXPECT_NE(run.err.find("127.0.0.1 port 1"), std::string::npos) << "the launch went to the root of the file";
  EXPECT_EQ(run.LastLine(), R"({"summary":true,"purchases":1,"credited":0,"gems":0})");
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "sandbox-orders.db"));
}

namespace {

// Runs the game's program until its standard error has shown `marker` `occurrence` times,
// then kills it with SIGKILL. False when the program ended before that.
bool KillAt(const std::vector<std::string>& args, const std::string& marker, int occurrence) {
  int err[2];
  if (pipe(err) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(err[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(err[0]);
    ExecGame(args);
  }
  close(err[1]);
  std::string pending;
  int seen = 0;
  bool killed = false;
  char buffer[4096];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) {
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t eol; !killed && (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
      if (pending.compare(0, eol, marker) == 0 || pending.substr(0, eol).find(marker) != std::string::npos) {
        if (++seen == occurrence) {
          kill(child, SIGKILL);
          killed = true;
        }
      }
    }
  }
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return killed && WIFSIGNALED(status);
}

// Gems the sandbox's paid orders are worth: every product gives 100 gems a dollar.
int PaidGems(const std::filesystem::path& ordersFile) {
  sqlite3* db = nullptr;
  int gems = -1;
  if (sqlite3_open_v2(ordersFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COALESCE(SUM(CAST(amount AS REAL)), 0) FROM orders WHERE state = 3", -1, &row,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW) {
      gems = static_cast<int>(sqlite3_column_double(row, 0) * 100 + 0.5);
    }
    sqlite3_finalize(row);
  }
  sqlite3_close(db);
  return gems;
}

}  // namespace

// The game killed at each step of a purchase and started again: the gems are always exactly
// what the payment server was paid, never more, never less.
TEST(PurchaseRun, AKillAtAnyStepOfAPurchaseLosesNoGemsAndDoublesNone) {
  const std::pair<const char*, int> steps[] = {
      {" launching", 1},                                  // written, the launch not yet sent
      {"(order number PCpaypal_", 1},                     // launched, the player not yet sent to pay
      {"purchase bot: paid order", 1},                    // paid, not yet heard of
      {"【PayCenter Response client/orders/query】", 1},  // the answer in, the credit racing the kill
      {" launching", 2},                                  // the card launch
      {"(order number PCcard_", 1},
      {"purchase bot: paid order", 2},
      {"【PayCenter Response client/orders/query】", 2},
  };
  for (const auto& [marker, occurrence] : steps) {
    SCOPED_TRACE(std::string(marker) + " #" + std::to_string(occurrence));
    TempDir dir;
    const std::string data = dir.path().string();
    ASSERT_TRUE(KillAt({"--headless", "--autoplay", "--purchases", "3", "--data-dir", data}, marker, occurrence));
    ProgramRun again = RunProgram({"--headless", "--autoplay", "--purchases", "1", "--data-dir", data});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const int paid = PaidGems(dir / "sandbox-orders.db");
    EXPECT_GT(paid, 0);
    EXPECT_EQ(StoredGems(dir.path()), paid);
  }
}

TEST(PurchaseRun, APlayerPastTheTutorialBuysThroughTheShopTab) {
  TempDir dir;
  engine::PlayerPrefs::Open(dir / "prefs.db").prefs->SetInt("Tutorial", 5);
  ProgramRun run = RunProgram({"--headless", "--autoplay", "--purchases", "2", "--data-dir", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.LastLine(), R"({"summary":true,"purchases":2,"credited":2,"gems":1500})") << run.out;
  EXPECT_EQ(StoredGems(dir.path()), 1500);
}

namespace {

// Starts the game's program, waits until `ready` holds (checked every 20 ms, for at most 20 s),
// then kills it with SIGKILL. False when it ended first or `ready` never held.
bool KillWhen(const std::vector<std::string>& args, const std::function<bool()>& ready) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    ExecGame(args);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  bool killed = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return false;
    if (ready()) {
      kill(child, SIGKILL);
      killed = true;
      break;
    }
    usleep(20000);
  }
  if (!killed) kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return killed && WIFSIGNALED(status);
}

// A settings file that sends every payment to `root`.
std::filesystem::path SettingsFor(const TempDir& dir, const std::string& root) {
  std::ifstream shipped(std::filesystem::path(WARLANES_SOURCE_ASSETS) / "settings.json");
  auto settings = engine::json::Parse(std::string(std::istreambuf_iterator<char>(shipped), {}));
  settings["testPayments"] = false;
  settings["FunctionDefine"]["payCenterUrl"] = root;
  const auto file = dir / "settings.json";
  std::ofstream(file) << settings.dump();
  return file;
}

}  // namespace

// The game killed while the pay center holds its launch; the player pays there all the same.
// The next start asks about the order by the game's own id and credits it: the gems are the
// paid order's, every time.
TEST(PurchaseRun, AKillWhileThePayCenterHoldsTheLaunchLosesNoPayment) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SandboxProcess sandbox;
    ASSERT_TRUE(sandbox.running());
    sandbox.SetFault("payments/paypal", {{"delay_ms", 5000}, {"times", 1}});
    TempDir dir;
    const std::string settings = SettingsFor(dir, sandbox.root()).string();
    const std::string data = (dir / "data").string();
    ASSERT_TRUE(KillWhen({"--headless", "--autoplay", "--purchases", "1", "--settings", settings, "--data-dir", data},
                         [&] { return !sandbox.Orders().empty(); }));
    const engine::json::Value held = sandbox.Orders()[0];
    ASSERT_TRUE(sandbox.MoveNewOrderTo(held["id"].get<std::string>(), 3));
    ProgramRun again = RunProgram({"--headless", "--frames", "600", "--settings", settings, "--data-dir", data});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(StoredGems(dir / "data"), 500) << again.err;
    EXPECT_EQ(sandbox.RequestsOf("payment/query", "app_order_id", held["app_order_id"].get<std::string>()).size(), 1u);
  }
}

// A pay center that takes a second over every launch and every order query: the headless run's
// frames wait for the answers, so every purchase is seen through to its credit.
TEST(PurchaseRun, ASlowPayCenterIsWaitedForAndEveryPurchaseIsCredited) {
  SandboxProcess sandbox({"--fault", "payments/paypal:delay_ms=1000", "--fault", "payments/credit_card:delay_ms=1000",
                          "--fault", "client/orders/query:delay_ms=1000"});
  ASSERT_TRUE(sandbox.running());
  TempDir dir;
  const std::string settings = SettingsFor(dir, sandbox.root()).string();
  ProgramRun run = RunProgram(
      {"--headless", "--autoplay", "--purchases", "2", "--settings", settings, "--data-dir", (dir / "data").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.LastLine(), R"({"summary":true,"purchases":2,"credited":2,"gems":1500})") << run.out;
  EXPECT_EQ(StoredGems(dir / "data"), 1500);
}
