/*
 * Plays the game through its real frame loop with a recorder attached, then hands the recording to
 * the built program and checks that the replay ends in the same place. Input is pushed into the
 * scene, a frame is run, and a frame observer writes that frame's length and events to the file.
 * WriteEnd closes the file with the summary line, so it has to follow the last frame. The card
 * purchase shares one sandbox server between the recorded run and its replay. The last two tests
 * write recordings by hand to see which ones are refused.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/Recording.h"
#include "app/RunSummary.h"
#include "battle/LoadingView.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UiActions.h"
#include "support/GameFixture.h"
#include "support/Program.h"
#include "support/SandboxProcess.h"
#include "support/TempDir.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/common/UIManager.h"

namespace fs = std::filesystem;
using engine::PointerEvent;

namespace {

// Every key of a store with its type and value, as text.
std::map<std::string, std::string> StoreRows(const fs::path& file) {
  // The map sorts by key, so two stores compare equal whatever order SQLite returns their rows in.
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file;
    // SQLite usually hands back a handle even when opening fails, so it is closed on this path
    // too.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* select = nullptr;
  // quote() gives each value as an SQL literal: the text '5' stays distinct from the number 5, and
  // a NULL still comes back as readable text.
  sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs", -1, &select, nullptr);
  while (sqlite3_step(select) == SQLITE_ROW) {
    // The column pointers last only until the next step, so they are copied into strings here. A
    // number 5 stored with type 1 becomes "1:5".
    rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
        std::to_string(sqlite3_column_int(select, 1)) + ":" +
        reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

// Drives a launched game one frame at a time and can attach a recorder to it. Record belongs
// between Launch and the first Frame, since frames run earlier would be missing from the file.
class Recordings : public GameFixture {
 protected:
  // Frames of uneven length, as a window gives them; each waits for the server calls out, as a
  // headless run and a replay do.
  void Frame() {
    // The six lengths repeat in turn, so calls 0 and 6 both get 1/60 s. A replay that assumed one
    // fixed step would drift from the recorded run.
    static constexpr double kLengths[] = {1.0 / 60, 1.0 / 30, 0.007, 0.051, 1.0 / 144, 0.02};
    // Without this wait, the frame in which an answer arrives would depend on the server's speed,
    // and run and replay could part.
    engine::http::HttpClient::Of(scene()).WaitForTransfers();
    main().loop().RunFrame(kLengths[frame_++ % std::size(kLengths)]);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Records every frame from now on into `file`, with the shipped configuration and `settingsFile`.
  std::unique_ptr<app::RecordingWriter> Record(const fs::path& file, uint64_t seed, const fs::path& settingsFile) {
    std::string error;
    // The replays below are started without a seed or settings option, so these must come from the
    // recording. `seed` has to be the one given to Launch.
    auto writer =
        app::RecordingWriter::Create(file, {seed, fs::path(WARLANES_SOURCE_ASSETS) / "config", settingsFile}, error);
    EXPECT_TRUE(writer) << error;
    if (writer) {
      // The observer keeps a plain pointer while the caller owns the writer, so no frame may run
      // on this loop once the writer is gone.
      main().loop().SetFrameObserver(
          [w = writer.get()](double seconds, const engine::Input& input) { w->WriteFrame(seconds, input.events()); });
    }
    return writer;
  }
  // A finger's tap on an element's centre: down in one frame, up in the next.
  void Tap(const std::string& path) {
    // A missing element fails the test but leaves just this function; the calling test carries on.
    engine::GameObject* element = scene().Find(path);
    ASSERT_NE(element, nullptr) << path;
    // The point is worked out once, before any frame runs: the first frame may move or remove the
    // element, and the release must land where the press did.
    const engine::Vec2 at = engine::ui::ScreenCenter(*element);
    scene().input().PushPointer(PointerEvent::Kind::Down, at);
    Frame();
    scene().input().PushPointer(PointerEvent::Kind::Up, at);
    Frame();
  }

 private:
  size_t frame_ = 0;
};

// Plays from launch through one battle back to the home screen, then compares the replay's last
// line and stored rows with the run's own. A second replay is itself recorded, and the two files
// are compared frame by frame.
TEST_F(Recordings, ARecordedSessionReplaysToTheSameStoreAndSummaryLine) {
  const uint64_t seed = 11;
  Launch(seed);
  const fs::path file = dir / "session.jsonl";
  const fs::path assetsDir = WARLANES_SOURCE_ASSETS;
  std::unique_ptr<app::RecordingWriter> writer = Record(file, seed, assetsDir / "settings.json");
  ASSERT_TRUE(writer);

  while (main().loadingView().gameObject().activeSelf()) Frame();
  for (int i = 0; i < 20; ++i) Frame();
  Tap("Canvas/HomeView/BattleButton");
  ASSERT_EQ(game().currentGameState, GameManager::GAME_STATE::IN_BATTLE);
  // The battle to its end: a unit sent whenever a tap lands, now and then a drag across the
  // lane, a key and some text; then the payout collected.
  for (int i = 0; !game().IsBattleOver() && i < 20000; ++i) {
    // Passes 0, 12 and 24 tap UnitButton0, UnitButton1 and UnitButton0 again. Tap runs two frames
    // of its own, so such a pass advances the game by three.
    if (i % 12 == 0) Tap("Canvas/BattleView/UnitButton" + std::to_string((i / 12) % 2));
    // Everything pushed here falls into a single frame, so the recording must keep several events
    // per frame. The key is let go one pass later, which leaves it held across a frame.
    if (i % 200 == 7) {
      scene().input().PushPointer(PointerEvent::Kind::Down, {600, 500});
      scene().input().PushPointer(PointerEvent::Kind::Move, {900, 520});
      scene().input().PushPointer(PointerEvent::Kind::Up, {1200, 540});
      scene().input().PressKey(engine::Key::Space);
      scene().input().TypeText("gg");
    }
    if (i % 200 == 8) scene().input().ReleaseKey(engine::Key::Space);
    Frame();
  }
  // The loop also gives up after 20000 passes, so a battle that never ends fails here instead of
  // hanging.
  ASSERT_TRUE(game().IsBattleOver());
  for (int i = 0; i < 200 && !screens().battleRewardView->isShow; ++i) Frame();
  Tap("Canvas/BattleRewardView/Box/Collect");
  for (int i = 0; i < 200; ++i) Frame();
  ASSERT_EQ(game().currentGameState, GameManager::GAME_STATE::HOME);
  ASSERT_GT(data().coinCache(), 0) << "the payout was collected";
  const std::string summary = app::RunSummaryLine(game());
  writer->WriteEnd(summary);
  ASSERT_TRUE(writer->ok()) << writer->error();
  writer.reset();
  Restart();  // the scene's teardown writes too

  // The replay gets an empty folder of its own, so nothing the recorded run stored can help it
  // match.
  TempDir replayData;
  ProgramRun replay = RunProgram({"--replay", file.string(), "--data-dir", replayData.path().string()});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.LastLine(), summary);
  // The free-reward counter stamps its recovery period with the wall clock, which no replay repeats.
  auto played = StoreRows(dir / "prefs.db"), replayed = StoreRows(replayData / "prefs.db");
  // Checking that one row was erased shows the key is really in the store, so the exception made
  // for it still applies.
  EXPECT_EQ(played.erase("FreeAdsRecoveryTime"), 1u);
  replayed.erase("FreeAdsRecoveryTime");
  EXPECT_EQ(replayed, played);

  // Recording the replay gives the same frames back, and that recording replays alike.
  const fs::path again = dir / "again.jsonl";
  TempDir secondData;
  ProgramRun rerecord =
      RunProgram({"--replay", file.string(), "--record", again.string(), "--data-dir", secondData.path().string()});
  ASSERT_EQ(rerecord.exitCode, 0) << rerecord.err;
  app::RecordingLoadResult first = app::LoadRecording(file);
  app::RecordingLoadResult second = app::LoadRecording(again);
  ASSERT_TRUE(first.recording && second.recording) << first.error << second.error;
  // The loop below indexes both lists by the first one's size, so a difference in length has to
  // stop the test here.
  ASSERT_EQ(first.recording->frames.size(), second.recording->frames.size());
  for (size_t i = 0; i < first.recording->frames.size(); ++i) {
    // The doubles are compared exactly: a length such as 1/144 must survive being written as text
    // and read back without losing a bit.
    EXPECT_EQ(first.recording->frames[i].seconds, second.recording->frames[i].seconds) << "frame " << i;
    EXPECT_EQ(first.recording->frames[i].input, second.recording->frames[i].input) << "frame " << i;
  }
  EXPECT_EQ(second.recording->summary, first.recording->summary);
}

// A card purchase made with the player's own taps and keys, against the sandbox, which settles
// card launches at once (no checkout page to pay on).
class CardPurchaseRecordings : public Recordings {
 protected:
  SandboxProcess sandbox;

  void SetUp() override {
    ASSERT_TRUE(sandbox.running());
    // This reaches the game inside the test; the replayed program learns the same address from the
    // file SettingsFile writes.
    settings.functionDefine.payCenterUrl = sandbox.root();
    sandbox.SetFault("payments/credit_card", engine::json::Value::object({{"step", "complete"}}));
  }
  // The shipped settings, paying at the sandbox, as a file a replay can name.
  fs::path SettingsFile() {
    std::ifstream in(fs::path(WARLANES_SOURCE_ASSETS) / "settings.json");
    engine::json::Value file = engine::json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    file["FunctionDefine"]["payCenterUrl"] = sandbox.root();
    file["testPayments"] = false;
    // The recording names this file by its path, so it must stay in place until the replay has
    // run.
    Write(dir / "settings.json", engine::json::Dump(file));
    return dir / "settings.json";
  }
  // Types `text` into the field at `path` as a keyboard does: the field is tapped, then each
  // character's key goes down with its text and up a frame later; the edit ends with Return.
  void TypeInto(const std::string& path, const std::string& text) {
    Tap(path);
    for (char c : text) {
      // Characters that are neither digit nor letter, such as '@' and '.', keep Unknown and arrive
      // as text without a key.
      engine::Key key = engine::Key::Unknown;
      // Relies on the digit keys being consecutive: '7' becomes Digit0 + 7.
      if (c >= '0' && c <= '9') key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (c - '0'));
      if (std::isalpha(static_cast<unsigned char>(c))) {
        // Both cases share a key, so 'L' and 'l' each give A + 11; the case is carried by the text
        // event alone.
        key = static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (std::tolower(c) - 'a'));
      }
      if (key != engine::Key::Unknown) scene().input().PressKey(key);
      scene().input().TypeText(std::string(1, c));
      Frame();
      if (key != engine::Key::Unknown) scene().input().ReleaseKey(key);
      Frame();
    }
    scene().input().PressKey(engine::Key::Return);
    Frame();
    scene().input().ReleaseKey(engine::Key::Return);
    Frame();
  }
};

// Buys a product by card while recording, searches the file for anything typed, then replays it
// against the same sandbox and compares the two launches.
TEST_F(CardPurchaseRecordings, ARecordedCardPurchaseKeepsNoTypedValueAndItsReplayStillCredits) {
  const uint64_t seed = 5;
  // The recording does not carry the store's starting contents, so the replay's store is given
  // this same value further down.
  store().SetInt("Tutorial", 5);
  Launch(seed);
  const fs::path file = dir / "card.jsonl";
  std::unique_ptr<app::RecordingWriter> writer = Record(file, seed, SettingsFile());
  ASSERT_TRUE(writer);
  while (main().loadingView().gameObject().activeSelf()) Frame();
  Frames(30);
  Tap("Canvas/BottomView/Bar/StoreTab");
  Frames(40);
  Tap("Canvas/ShopView/Page/Products/Product2/Buy");
  Frames(30);
  Tap("Canvas/DepositInfoUI/No_Main/Info/Channels/credit_card");
  Frames(30);
  const std::string fields = "Canvas/CreditCardUI/No_Main/ScrollView/Content/";
  const std::pair<const char*, std::string> typed[] = {{"InputField_Number", "4111111111111111"},
                                                       {"InputField_Date", "1230"},
                                                       {"InputField_CVC", "918"},
                                                       {"InputField_First", "Ann"},
                                                       {"InputField_Last", "Lee"},
                                                       {"InputField_Email", "ann.lee@mail.com"}};
  size_t characters = 0;
  for (const auto& [field, text] : typed) {
    TypeInto(fields + field, text);
    // The six fields add up to 16 + 4 + 3 + 3 + 3 + 16 = 45 characters, the total the recording
    // has to account for.
    characters += text.size();
  }
  Tap("Canvas/CreditCardUI/No_Main/OnConfirm");
  // Stops as soon as gems arrive, or after 600 frames, when the next check fails.
  for (int i = 0; i < 600 && data().gems() == 0; ++i) Frame();
  ASSERT_EQ(data().gems(), 1000) << "the card purchase was credited";
  Frames(30);
  const std::string summary = app::RunSummaryLine(game());
  writer->WriteEnd(summary);
  ASSERT_TRUE(writer->ok()) << writer->error();
  writer.reset();

  // Of the typing only the count is kept: no text, no key that typed, no value in the file.
  app::RecordingLoadResult recorded = app::LoadRecording(file);
  ASSERT_TRUE(recorded.recording) << recorded.error;
  size_t counted = 0;
  for (const app::RecordedFrame& frame : recorded.recording->frames) {
    for (const engine::InputEvent& event : frame.input) {
      EXPECT_NE(event.kind, engine::InputEvent::Kind::Text);
      const bool key = event.kind == engine::InputEvent::Kind::KeyDown || event.kind == engine::InputEvent::Kind::KeyUp;
      if (key) {
        // Return ends each edit and types nothing, so it may stay in the file; a digit or letter
        // key here would give away a character.
        EXPECT_EQ(event.key, engine::Key::Return);
      }
      // One event can stand for several characters, so the counts are summed rather than the
      // events.
      if (event.kind == engine::InputEvent::Kind::PrivateText) counted += static_cast<size_t>(event.count);
    }
  }
  EXPECT_EQ(counted, characters);
  std::ifstream in(file);
  // Searching the raw bytes also covers the header and the closing line, which the loop over the
  // frames does not look at.
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  for (const auto& [field, text] : typed) EXPECT_EQ(bytes.find(text), std::string::npos) << field;

  // The replay types the stand-ins, launches with them and is credited as the recorded run was.
  TempDir replayData;
  {
    // Prepares the replay's store in a block of its own, so that the test has let go of it before
    // the program opens the file.
    engine::PlayerPrefs::OpenResult opened = engine::PlayerPrefs::Open(replayData / "prefs.db");
    ASSERT_TRUE(opened.prefs) << opened.error;
    opened.prefs->SetInt("Tutorial", 5);
  }
  ProgramRun replay = RunProgram({"--replay", file.string(), "--data-dir", replayData.path().string()});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.LastLine(), summary);
  // The sandbox served both runs, so entry 0 is the recorded purchase and entry 1 the replayed
  // one.
  const std::vector<engine::json::Value> launches = sandbox.RequestsOf("payments/credit_card");
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(SandboxProcess::ParamOf(launches[0], "card_number"), "****1111");
  EXPECT_EQ(SandboxProcess::ParamOf(launches[0], "first_name"), "Ann");
  EXPECT_EQ(SandboxProcess::ParamOf(launches[1], "card_number"), "****4242");
  EXPECT_NE(SandboxProcess::ParamOf(launches[1], "first_name"), "Ann");
}

TEST(RecordingFiles, ABrokenRecordingIsRefusedWithTheLineThatBreaksIt) {
  TempDir dir;
  // clang-format off
  const std::string header = R"({"recording":"warlanes","version":1,"seed":3})" "\n";
  const std::string frame = R"({"dt":0.016})" "\n";
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // the start of the message after the file name
  };
  const Case cases[] = {
      {"empty", "", "line 1: the recording is empty"},
      {"not a recording", R"({"seed":3})" "\n", "line 1: not the first line of a recording"},
      {"newer version", R"({"recording":"warlanes","version":2,"seed":3})" "\n", "line 1: a recording of version 2"},
      {"no seed", R"({"recording":"warlanes","version":1})" "\n", "line 1: \"seed\""},
      {"cut short", header + frame + R"({"dt":0.01)", "line 3: the line is cut short"},
      {"cut at a line's end", header + frame + R"({"dt":0.01,"input":[{"pointerDown":[1,)" "\n", "line 3: not a JSON object"},
      {"garbage", header + "eggs, milk, flour\n", "line 2: not a JSON object"},
      {"trailing bytes", header + R"({"dt":0.016} {"dt":1})" "\n", "line 2: not a JSON object"},
      {"empty line", header + "\n" + frame, "line 2: not a JSON object"},
      {"no dt", header + R"({"input":[]})" "\n", "line 2: \"dt\""},
      {"negative dt", header + R"({"dt":-0.5})" "\n", "line 2: \"dt\" must be between"},
      {"unknown key", header + R"({"dt":0.01,"input":[{"keyDown":"Q!"}]})" "\n", "line 2: input event 1: no key"},
      {"unknown event", header + frame + R"({"dt":0.01,"input":[{"keyUp":"G"},{"sneeze":1}]})" "\n",
       "line 3: input event 2: unknown kind \"sneeze\""},
      {"repeated member", header + R"({"dt":0.01,"dt":5})" "\n", "line 2: not a JSON object: the member \"dt\" is given twice"},
      {"two members", header + R"({"dt":0.01,"input":[{"text":"a","keyUp":"G"}]})" "\n", "line 2: input event 1: must be"},
      {"bad point", header + R"({"dt":0.01,"input":[{"pointerUp":[1]}]})" "\n", "line 2: input event 1: \"pointerUp\""},
      {"private text as text", header + R"({"dt":0.01,"input":[{"privateText":"4111"}]})" "\n",
       "line 2: input event 1: \"privateText\" must count the characters typed"},
      {"no private text", header + R"({"dt":0.01,"input":[{"privateText":0}]})" "\n",
       "line 2: input event 1: \"privateText\" must count the characters typed"},
      {"deep nesting", header + R"({"dt":0.01,"input":)" + std::string(100000, '[') + std::string(100000, ']') + "}\n",
       "line 2: not a JSON object: the JSON text nests deeper than 64 levels"},
      {"after the end", header + frame + R"({"end":{},"frames":1})" "\n" + frame, "line 4: nothing may follow"},
      {"miscounted end", header + frame + R"({"end":{},"frames":7})" "\n", "line 3: the closing line counts 7"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const fs::path file = dir / "broken.jsonl";
    Write(file, c.text);
    app::RecordingLoadResult loaded = app::LoadRecording(file);
    EXPECT_FALSE(loaded.recording) << c.name;
    // A backward search from position 0 can match just at the start, so this tests that the
    // message begins with the file name and the expected words.
    EXPECT_EQ(loaded.error.rfind(file.string() + " " + c.expected, 0), 0u) << c.name << ": " << loaded.error;
  }

  // Huge member counts are fine where they are meant: many events in one frame.
  std::string many = R"({"dt":0.01,"input":[)";
  for (int i = 0; i < 20000; ++i) many += std::string(i ? "," : "") + R"({"pointerMove":[1,2]})";
  Write(dir / "many.jsonl", header + many + "]}\n");
  app::RecordingLoadResult loaded = app::LoadRecording(dir / "many.jsonl");
  ASSERT_TRUE(loaded.recording) << loaded.error;
  EXPECT_EQ(loaded.recording->frames.at(0).input.size(), 20000u);
  EXPECT_FALSE(loaded.recording->summary) << "no closing line: a run that did not end normally";

  // The program says so and stops before it touches a store.
  Write(dir / "broken.jsonl", header + frame + R"({"dt":0.01)");
  TempDir data;
  ProgramRun run = RunProgram({"--replay", (dir / "broken.jsonl").string(), "--data-dir", data.path().string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("broken.jsonl line 3: the line is cut short"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(data / "prefs.db"));
  EXPECT_TRUE(run.out.empty());
}

// The closing line counts its one frame correctly, so the file loads and the replay runs. It fails
// at the end because one frame of 0.016 s leaves the game at HOME, not WIN.
TEST(RecordingFiles, AReplayThatEndsElsewhereThanTheRecordedRunFails) {
  TempDir dir;
  // clang-format off
  Write(dir / "session.jsonl", R"({"recording":"warlanes","version":1,"seed":3})" "\n" R"({"dt":0.016})" "\n"
                               R"({"end":{"state":"WIN"},"frames":1})" "\n");
  // clang-format on
  ProgramRun run = RunProgram({"--replay", (dir / "session.jsonl").string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("the replay ended elsewhere than the recorded run"), std::string::npos) << run.err;
  EXPECT_NE(run.LastLine().find("\"state\":\"HOME\""), std::string::npos) << "it still says where it ended";
}
