/*
 * Runs the game as a child process and judges it from outside, by its exit code, its two output
 * streams and the files it leaves in a temporary folder. RunProgram takes the arguments and, where
 * needed, extra environment settings. Headless runs end with a summary line that is compared
 * whole, and screenshots are loaded again and measured. The command-line rules are also checked in
 * this process through app::ParseOptions, which spares a child process for each bad flag.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// How many different colours a PNG file shows (a blank screenshot shows one).
size_t DistinctColours(const fs::path& png, int& width, int& height) {
  // If the picture cannot be loaded the result is 0 and width and height stay untouched, so
  // callers set them beforehand.
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  // In this format a pixel is one 32-bit value, which the row pointer below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  width = rgba->w;
  height = rgba->h;
  std::set<uint32_t> colours;
  for (int y = 0; y < rgba->h; y += 3) {
    // pitch counts bytes and may exceed the width times four, so the row is found in bytes before
    // the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
    // Looking at each third pixel of each third row is enough to tell a drawn picture from a blank
    // one: 640 by 360 samples for 1920 by 1080.
    for (int x = 0; x < rgba->w; x += 3) colours.insert(row[x]);
  }
  SDL_FreeSurface(rgba);
  return colours.size();
}

// Compared as a whole line, so a change in the order or the names of the fields fails the tests
// too.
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
  // This run uses the folder the first one left behind, and no seed; neither may change the
  // summary of a player who has done nothing.
  EXPECT_EQ(early.exitCode, 0);
  EXPECT_EQ(early.LastLine(), kFreshHome);
}

// A run loads the sound mixer only when it plays sound and the font library only when it
// draws, each with what it needs, and then plays or draws as usual.
TEST(Program, ARunLoadsTheMixerAndTheFontLibraryOnlyWhenItUsesThem) {
  TempDir data;
  const struct { bool sound, draws; } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.sound ? "with" : "without") << " sound, "
                                    << (c.draws ? "drawing" : "not drawing"));
    // Makes the glibc loader list the libraries it opens on standard error, where the checks below
    // look for their names.
    std::vector<std::string> env = {"LD_DEBUG=files"};
    // SDL's dummy driver accepts sound without an audio device.
    if (c.sound) env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> args = {"--headless", "--data-dir", data.path().string()};
    if (c.draws) args.insert(args.end(), {"--screenshot", (data / "shot.png").string()});
    ProgramRun run = RunProgram(args, env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Checked in both directions: the library must be there when it is used and absent when it is
    // not.
    EXPECT_EQ(run.err.find("libSDL2_mixer") != std::string::npos, c.sound);
    EXPECT_EQ(run.err.find("libSDL2_ttf") != std::string::npos, c.draws);
    // A library that was loaded but could not be used would still pass the name check, so the run
    // must not report that it is silent either.
    EXPECT_EQ(run.err.find("runs silent"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::exists(data / "shot.png"));
}

TEST(Program, BrokenConfigurationStopsWithOneMessageNamingFileAndPath) {
  TempDir dir;
  // All other files stay as shipped, so the one message can only be about the file replaced below.
  fs::copy(fs::path(WARLANES_SOURCE_ASSETS) / "config", dir / "config");
  {
    std::ofstream broken(dir / "config" / "waves.json", std::ios::trunc);
    // The array's first element has an empty list of waves, which is the place the message must
    // name as "/0/waves".
    broken << R"([{"waves": [], "waveIndicatorTimes": []}])";
  }
  ProgramRun run = RunProgram({"--headless", "--config", (dir / "config").string(), "--data-dir", dir.path().string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("waves.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("/0/waves"), std::string::npos) << run.err;
  // One newline means one line: no second message and no trace follows.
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
  // The problem is reported although the run itself succeeds with exit code 0.
  EXPECT_NE(run.err.find("error:"), std::string::npos) << run.err;
  int setAside = 0;
  for (const auto& entry : fs::directory_iterator(data.path())) {
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
      ++setAside;
      // The player's old bytes must still be readable under the new name, not just a file of that
      // name.
      std::ifstream kept(entry.path());
      std::string text((std::istreambuf_iterator<char>(kept)), {});
      EXPECT_NE(text.find("shopping list"), std::string::npos);
    }
  }
  // Exactly one file is kept, since the store was opened on bad data once.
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

TEST(Program, AHeadlessScreenshotRunSavesTheLastFrameAsAPicture) {
  TempDir dir;
  fs::path shot = dir / "home.png";
  ProgramRun run =
      RunProgram({"--headless", "--frames", "150", "--screenshot", shot.string(), "--data-dir", dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.LastLine(), kFreshHome);  // the run itself is the same
  ASSERT_TRUE(fs::exists(shot));
  int width = 0, height = 0;
  // A blank frame has one colour and a plain error screen few, so the bound asks for a really
  // drawn scene.
  EXPECT_GT(DistinctColours(shot, width, height), 200u);
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);

  // The folder "missing" does not exist, so the picture cannot be written. That must show in the
  // exit code and in a message naming the file, not pass unnoticed.
  ProgramRun bad = RunProgram({"--headless", "--frames", "2", "--screenshot", (dir / "missing" / "x.png").string(),
                               "--data-dir", dir.path().string()});
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("x.png"), std::string::npos) << bad.err;
}

TEST(Program, TheWindowSavesTheFrameItShows) {
  TempDir dir;
  fs::path shot = dir / "window.png";
  // The window keeps real time: 150 frames outlast the two-second loading screen.
  ProgramRun run = RunProgram({"--frames", "150", "--screenshot", shot.string(), "--data-dir", dir.path().string()},
                              {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int width = 0, height = 0;
  // Also rules out a picture that failed to load, whose zero width and height would satisfy the
  // ratio below.
  EXPECT_GT(DistinctColours(shot, width, height), 50u);
  // Multiplying crosswise tests for 16:9 in whole numbers without rounding: 1280 by 720 gives
  // 11520 on both sides.
  EXPECT_EQ(width * 9, height * 16);  // the game's screen, letterbox bars left out
}

TEST(Flags, ABadCommandLineExitsTwoWithOneLineSayingWhy) {
  TempDir dir;
  // A recording that exists, so the replay cases are refused for naming it twice and not for a
  // missing file.
  const std::string session = (dir / "session.jsonl").string();
  {
    std::ofstream out(session);
    // clang-format off
    out << R"({"recording":"warlanes","version":1,"seed":3})" "\n";
    // clang-format on
  }
  struct Case {
    std::vector<std::string> args;
    // A part of the expected message; the rest of the line is left open.
    std::string says;
  };
  // The numbers sit on the edges of their ranges. 2147483648 is one above the largest 32-bit int,
  // and 18446744073709551615 would become -1 if squeezed into a signed 64-bit value. 1e999
  // overflows a double, and nan compares false with both bounds, so a test for too small or too
  // large would let it through. The last case spells the same file with an extra "." in the path,
  // so comparing the two texts is not enough.
  const Case cases[] = {
      {{"--bogus"}, "was not expected: --bogus"},
      {{"--headless", "stray"}, "was not expected: stray"},
      {{"--frames"}, "--frames: 1 required N missing"},
      {{"--frames", "0"}, "--frames takes a whole number from 1 to 2147483647, not \"0\""},
      {{"--frames", "-3"}, "--frames takes a whole number from 1 to 2147483647"},
      {{"--frames", "18446744073709551615"}, "--frames takes a whole number from 1 to 2147483647"},
      {{"--frames", "2147483648"}, "--frames takes a whole number from 1 to 2147483647"},
      {{"--frames", "12abc"}, "not \"12abc\""},
      {{"--frames", "1.5"}, "not \"1.5\""},
      {{"--battles", "0", "--autoplay", "--headless"}, "--battles takes a whole number from 1 to 2147483647"},
      {{"--purchases", "3000000000", "--autoplay", "--headless"},
       "--purchases takes a whole number from 1 to 2147483647"},
      {{"--battle-time-limit", "0", "--autoplay", "--headless"},
       "--battle-time-limit takes a number from 1 to 86400, not \"0\""},
      {{"--battle-time-limit", "nan", "--autoplay", "--headless"},
       "--battle-time-limit takes a number from 1 to 86400"},
      {{"--battle-time-limit", "1e999", "--autoplay", "--headless"},
       "--battle-time-limit takes a number from 1 to 86400"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--webview", "tv"}, "--webview: tv not in {browser,embedded}"},
      {{"--config", "--headless"}, "--config is missing its value (--headless is a flag of its own)"},
      {{"--progress", "--headless"}, "--progress is a choice of the bot"},
      {{"--replay", session, "--record", session}, "--record names the file that --replay plays"},
      {{"--replay", session, "--record", (dir / "." / "session.jsonl").string()},
       "--record names the file that --replay plays"},
  };
  for (const Case& c : cases) {
    // argv[0] is the program name. The other pointers lead into the strings of c.args, which
    // outlive the call.
    std::vector<const char*> argv{"warlanes"};
    for (const std::string& arg : c.args) argv.push_back(arg.c_str());
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(argv.size()), argv.data());
    const std::string line = testing::PrintToString(c.args);
    EXPECT_EQ(parsed.exitCode, 2) << line;
    EXPECT_NE(parsed.message.find(c.says), std::string::npos) << line << ": " << parsed.message;
    EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << line << ": one line";
  }

  // The largest numbers in range are taken as they are.
  const char* largest[] = {"warlanes", "--headless", "--frames", "2147483647", "--seed", "18446744073709551615"};
  // The 6 is the number of entries in largest and must change with it.
  const app::ParseResult parsed = app::ParseOptions(6, largest);
  EXPECT_FALSE(parsed.exitCode) << parsed.message;
  EXPECT_EQ(parsed.options.frames, 2147483647L);
  // Shows that the seed is kept as an unsigned 64-bit number all the way.
  EXPECT_EQ(parsed.options.seed, UINT64_MAX);

  // The program itself exits 2, says why on standard error and leaves the recording alone.
  ProgramRun run = RunProgram({"--replay", session, "--record", session});
  EXPECT_EQ(run.exitCode, 2);
  // Compared in full, including the program name in front and the hint at the end, as a user would
  // see it.
  EXPECT_EQ(run.err,
            "warlanes: --record names the file that --replay plays; record the replay to another file "
            "(--help lists the flags)\n");
  // clang-format off
  EXPECT_EQ(fs::file_size(session), std::string(R"({"recording":"warlanes","version":1,"seed":3})" "\n").size());
  // clang-format on
}

// The state hash of every frame: one seed gives the same lines on every run, so the first line
// where two runs part (on two CPUs, say) is the first frame that played differently. The detail
// of the frames asked for then names the object and the value that parted.
TEST(Program, FrameHashesAreTheSameForOneSeedAndPartForAnother) {
  TempDir dir;
  // A file that is missing reads as an empty string, which the line count and prefix checks below
  // would catch.
  auto read = [](const fs::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  std::string detail;
  // Returns the hash lines and leaves the detail text in the variable detail, which the next call
  // overwrites. Each run gets a data folder of its own, so nothing saved by one can influence
  // another.
  auto hashes = [&](const std::string& seed, const std::string& name) {
    ProgramRun run = RunProgram({"--headless", "--frames", "150", "--seed", seed, "--data-dir", (dir / name).string(),
                                 "--frame-hashes", (dir / (name + ".txt")).string(), "--frame-detail",
                                 (dir / (name + ".detail")).string(), "--frame-detail-from", "149"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    detail = read(dir / (name + ".detail"));
    return read(dir / (name + ".txt"));
  };
  // Declarators are initialised from left to right, so firstDetail copies the text this very call
  // has left behind.
  const std::string first = hashes("3", "a"), firstDetail = detail;
  const std::string again = hashes("3", "b"), againDetail = detail;
  const std::string other = hashes("4", "c"), otherDetail = detail;
  // One line for each of the 150 frames, with frames counted from 1.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 150);
  EXPECT_EQ(first.substr(0, 2), "1 ");
  // Equal text means equal hashes in all frames, not just in the last one.
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // Detail begins at the frame asked for and runs to the end, so 149 and 150 are present and 148
  // is not.
  EXPECT_TRUE(firstDetail.starts_with("frame 149\ntime 0x")) << firstDetail.substr(0, 80);
  EXPECT_NE(firstDetail.find("\nframe 150\n"), std::string::npos);
  EXPECT_EQ(firstDetail.find("\nframe 148\n"), std::string::npos);
  EXPECT_NE(firstDetail.find("\nCanvas/"), std::string::npos) << "objects by their path";
  // The detail must repeat as exactly as the hashes, or it could not be used to find the value
  // that parted.
  EXPECT_EQ(firstDetail, againDetail);
  EXPECT_NE(firstDetail, otherDetail);
  // Both are refused as bad command lines: hashes without --headless, and a starting frame without
  // a file for the detail.
  EXPECT_EQ(RunProgram({"--frames", "1", "--frame-hashes", (dir / "x.txt").string()}).exitCode, 2) << "headless only";
  EXPECT_EQ(RunProgram({"--headless", "--frames", "1", "--frame-detail-from", "3"}).exitCode, 2) << "detail of no file";
}
