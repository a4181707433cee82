#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/Recording.h"
#include "app/RunSummary.h"
#include "battle/LoadingView.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiActions.h"
#include "support/GameFixture.h"
#include "support/Program.h"
#include "support/TempDir.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/common/UIManager.h"

namespace fs = std::filesystem;
using engine::PointerEvent;

namespace {

// Every key of a store with its type and value, as text.
std::map<std::string, std::string> StoreRows(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file;
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs", -1, &select, nullptr);
  while (sqlite3_step(select) == SQLITE_ROW) {
    rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
        std::to_string(sqlite3_column_int(select, 1)) + ":" + reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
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

class Recordings : public GameFixture {
 protected:
  // Frames of uneven length, as a window gives them.
  void Frame() {
    static constexpr double kLengths[] = {1.0 / 60, 1.0 / 30, 0.007, 0.051, 1.0 / 144, 0.02};
    main().loop().RunFrame(kLengths[frame_++ % std::size(kLengths)]);
  }
  // A finger's tap on an element's centre: down in one frame, up in the next.
  void Tap(const std::string& path) {
    engine::GameObject* element = scene().Find(path);
    ASSERT_NE(element, nullptr) << path;
    const engine::Vec2 at = engine::ui::ScreenCenter(*element);
    scene().input().PushPointer(PointerEvent::Kind::Down, at);
    Frame();
    scene().input().PushPointer(PointerEvent::Kind::Up, at);
    Frame();
  }

 private:
  size_t frame_ = 0;
};

TEST_F(Recordings, ARecordedSessionReplaysToTheSameStoreAndSummaryLine) {
  const uint64_t seed = 11;
  Launch(seed);
  const fs::path file = dir / "session.jsonl";
  std::string error;
  const fs::path assetsDir = WARLANES_SOURCE_ASSETS;
  auto writer = app::RecordingWriter::Create(file, {seed, assetsDir / "config", assetsDir / "settings.json"}, error);
  ASSERT_TRUE(writer) << error;
  main().loop().SetFrameObserver(
      [&](double seconds, const engine::Input& input) { writer->WriteFrame(seconds, input.events()); });

  while (main().loadingView().gameObject().activeSelf()) Frame();
  for (int i = 0; i < 20; ++i) Frame();
  Tap("Canvas/HomeView/BattleButton");
  ASSERT_EQ(game().currentGameState, GameManager::GAME_STATE::IN_BATTLE);
  // The battle to its end: a unit sent whenever a tap lands, now and then a drag across the
  // lane, a key and some text; then the payout collected.
  for (int i = 0; !game().IsBattleOver() && i < 20000; ++i) {
    if (i % 12 == 0) Tap("Canvas/BattleView/UnitButton" + std::to_string((i / 12) % 2));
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

  TempDir replayData;
  ProgramRun replay = RunProgram({"--replay", file.string(), "--data-dir", replayData.path().string()});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.LastLine(), summary);
  // The free-reward counter stamps its recovery period with the wall clock, which no replay repeats.
  auto played = StoreRows(dir / "prefs.db"), replayed = StoreRows(replayData / "prefs.db");
  EXPECT_EQ(played.erase("FreeAdsRecoveryTime"), 1u);
  replayed.erase("FreeAdsRecoveryTime");
  EXPECT_EQ(replayed, played);

  // Recording the replay gives the same frames back, and that recording replays alike.
  const fs::path again = dir / "again.jsonl";
  TempDir secondData;
  ProgramRun rerecord = RunProgram({"--replay", file.string(), "--record", again.string(), "--data-dir",
                                    secondData.path().string()});
  ASSERT_EQ(rerecord.exitCode, 0) << rerecord.err;
  app::RecordingLoadResult first = app::LoadRecording(file);
  app::RecordingLoadResult second = app::LoadRecording(again);
  ASSERT_TRUE(first.recording && second.recording) << first.error << second.error;
  ASSERT_EQ(first.recording->frames.size(), second.recording->frames.size());
  for (size_t i = 0; i < first.recording->frames.size(); ++i) {
    EXPECT_EQ(first.recording->frames[i].seconds, second.recording->frames[i].seconds) << "frame " << i;
    EXPECT_EQ(first.recording->frames[i].input, second.recording->frames[i].input) << "frame " << i;
  }
  EXPECT_EQ(second.recording->summary, first.recording->summary);
}

TEST(RecordingFiles, ABrokenRecordingIsRefusedWithTheLineThatBreaksIt) {
  TempDir dir;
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
      {"deep nesting", header + R"({"dt":0.01,"input":)" + std::string(100000, '[') + std::string(100000, ']') + "}\n",
       "line 2: not a JSON object: the JSON text nests deeper than 64 levels"},
      {"after the end", header + frame + R"({"end":{},"frames":1})" "\n" + frame, "line 4: nothing may follow"},
      {"miscounted end", header + frame + R"({"end":{},"frames":7})" "\n", "line 3: the closing line counts 7"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "broken.jsonl";
    Write(file, c.text);
    app::RecordingLoadResult loaded = app::LoadRecording(file);
    EXPECT_FALSE(loaded.recording) << c.name;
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

TEST(RecordingFiles, AReplayThatEndsElsewhereThanTheRecordedRunFails) {
  TempDir dir;
  Write(dir / "session.jsonl", R"({"recording":"warlanes","version":1,"seed":3})" "\n" R"({"dt":0.016})" "\n"
                               R"({"end":{"state":"WIN"},"frames":1})" "\n");
  ProgramRun run = RunProgram({"--replay", (dir / "session.jsonl").string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("the replay ended elsewhere than the recorded run"), std::string::npos) << run.err;
  EXPECT_NE(run.LastLine().find("\"state\":\"HOME\""), std::string::npos) << "it still says where it ended";
}
