#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the command line asks of a run.
struct Options {
  std::filesystem::path dataDir;    // player data; empty means the platform's per-user folder
  std::filesystem::path configDir;  // configuration assets
  std::filesystem::path settingsFile;
  bool configGiven = false;  // named on the command line, not defaulted
  bool settingsGiven = false;
  bool headless = false;
  // The screen's size (--window WxH): the window's shape, or a headless run's picture.
  int screenWidth = 1280;
  int screenHeight = 720;
  bool screenGiven = false;
  std::optional<long> frames;         // stop after this many frames
  std::optional<uint64_t> seed;       // seeds all game randomness
  std::filesystem::path screenshot;   // save a frame as PNG (see --screenshot)
  bool autoplay = false;              // the bot plays (headless only)
  int battles = 1;                    // battles the bot plays
  double battleTimeLimit = 30 * 60;   // game seconds after which the bot leaves a battle that has not ended
  bool progress = false;              // the bot also spends between battles
  bool embeddedWebView = false;       // the checkout embeds a browser (warlanes-webview)
  int purchases = 0;                  // the bot buys this many deposit products instead of battling
  std::filesystem::path record;       // write the session to this file (see Recording.h)
  std::filesystem::path replay;       // play a recorded session back (headless)
  std::filesystem::path frameHashes;  // write the scene's state hash after every frame (headless)
  std::filesystem::path frameDetail;  // write what the hash covers, object by object (headless)
  long frameDetailFrom = 1;           // the first frame whose detail is written
};

struct ParseResult {
  Options options;
  std::optional<int> exitCode;  // set when the run is over already (--help, bad flags)
  std::string message;          // what to print then: the help, or why the flags are refused
};

// Parses the flags; the defaults for the asset folders are filled in. Bad flags give exit code 2
// and one line saying why; --help gives 0 and the help.
ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace app
