#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {
namespace {

// The assets installed beside the program, else the ones of the source tree it was built from.
std::filesystem::path DefaultAssetsDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path beside = std::filesystem::absolute(argv0, ec).parent_path() / "assets";
  if (!ec && std::filesystem::is_directory(beside / "config", ec)) return beside;
  return WARLANES_SOURCE_ASSETS;
}

// "WxH", each side 1 to 16384 pixels.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
  constexpr int kLargest = 16384;
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  auto side = [](const std::string& digits, int& out) {
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(digits);
    return out >= 1 && out <= kLargest;
  };
  return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"Warlanes: a lane-battle game. Without flags it opens the game in a window."};
  cli.add_option("--data-dir", o.dataDir, "Folder of the player's data (default: the per-user data folder)");
  cli.add_option("--config", o.configDir, "Folder of the configuration assets (default: assets/config)");
  cli.add_option("--settings", o.settingsFile, "Scene settings file (default: assets/settings.json)");
  std::string window;
  auto* windowOption =
      cli.add_option("--window", window,
                     "The screen's size as WxH, a phone's for one (2400x1080): the window opens at that shape, scaled "
                     "down to fit the desktop; a headless screenshot is drawn at that size (default: 1280x720 "
                     "window, 1920x1080 picture)");
  cli.add_flag("--headless", o.headless, "Run without a window, at a fixed 60 frames per game second");
  long frames = 0;
  auto* framesOption = cli.add_option("--frames", frames, "Run this many frames, then exit (headless default: until the home screen is up)")
                           ->check(CLI::PositiveNumber);
  cli.add_option("--screenshot", o.screenshot,
                 "Save the last frame of a --frames run as PNG (headless: drawn in software; "
                 "without --frames: the frame at which a headless run stops, or the window's 120th frame)");
  cli.add_flag("--autoplay", o.autoplay,
               "Headless: a bot plays through the real controls and prints one JSON line per battle, then a summary");
  cli.add_option("--battles", o.battles, "With --autoplay: how many battles the bot plays (default 1)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--battle-time-limit", o.battleTimeLimit,
                 "With --autoplay: a battle not over after this many seconds of game time is left through the pause "
                 "screen and the run exits with 3 (default 1800)")
      ->check(CLI::Range(1.0, 86400.0));
  cli.add_flag("--progress", o.progress,
               "With --autoplay: between battles the bot also claims daily tasks, unlocks units, buys upgrades and evolves");
  std::string webview = "browser";
  cli.add_option("--webview", webview,
                 "The checkout: \"browser\" opens the page in the system browser beside a developer panel (default); "
                 "\"embedded\" shows it in the game's own browser window")
      ->check(CLI::IsMember({"browser", "embedded"}));
  auto* purchasesOption =
      cli.add_option("--purchases", o.purchases,
                     "With --autoplay: instead of battling, the bot buys this many deposit products and pays for "
                     "them on the checkout page; one JSON line per purchase, then a summary")
          ->check(CLI::PositiveNumber);
  uint64_t seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Seed of all game randomness (default: a fresh one each run)");
  cli.add_option("--record", o.record,
                 "Write the session to FILE as it is played: seed, asset paths, every frame's length and input");
  cli.add_option("--replay", o.replay,
                 "Play a recorded session back, headless, and print its summary line (default data folder: a fresh "
                 "temporary one)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    result.exitCode = cli.exit(e);
    return result;
  }
  auto refuse = [&](const char* why) {
    std::fprintf(stderr, "%s\n", why);
    result.exitCode = 2;
    return result;
  };
  if (framesOption->count() > 0) o.frames = frames;
  if (windowOption->count() > 0) {
    if (!ParseScreenSize(window, o.screenWidth, o.screenHeight)) {
      return refuse("--window takes the screen's size as WxH, each 1 to 16384 pixels (2400x1080, say)");
    }
    o.screenGiven = true;
  }
  if (o.progress && !o.autoplay) return refuse("--progress is a choice of the bot; add --autoplay");
  if (purchasesOption->count() > 0 && !o.autoplay) return refuse("--purchases is a task of the bot; add --autoplay");
  if (o.purchases > 0 && o.progress) return refuse("--purchases runs buy and do not battle; they take no --progress");
  if (!o.replay.empty()) {
    if (o.autoplay) return refuse("--replay plays the recorded input; it takes no --autoplay");
    if (seedOption->count() > 0) return refuse("--replay takes its seed from the recording; it takes no --seed");
    o.headless = true;
  }
  if (o.autoplay && !o.headless) return refuse("--autoplay runs headless only; add --headless");
  if (o.autoplay && !o.record.empty()) {
    return refuse("--record keeps the input a player gives; the bot presses controls directly, so it takes no --record");
  }
  if (seedOption->count() > 0) o.seed = seed;
  o.embeddedWebView = webview == "embedded";
  std::filesystem::path assets = DefaultAssetsDir(argc > 0 ? argv[0] : "");
  o.configGiven = !o.configDir.empty();
  o.settingsGiven = !o.settingsFile.empty();
  if (o.configDir.empty()) o.configDir = assets / "config";
  if (o.settingsFile.empty()) o.settingsFile = assets / "settings.json";
  return result;
}

}  // namespace app
