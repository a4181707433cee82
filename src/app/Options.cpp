/*
 * Turns the command line into an Options value, or into a message and exit code when the run ends
 * at once. CLI11 stores plain flags, paths and strings directly in the result, while numbers and
 * the screen size are first held as text. After the parse, the code looks for flags swallowed as
 * values, converts that text, checks which flags go together, and fills in the default asset paths
 * last. The first problem found ends the work with exit code 2. An empty exit code tells the
 * caller to go on with the run.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cstdint>
#include <sstream>
#include <type_traits>

namespace app {
namespace {

// The assets installed beside the program, else the ones of the source tree it was built from.
std::filesystem::path DefaultAssetsDir(const char* argv0) {
  // The error_code overloads report failure through ec instead of throwing, so a path that cannot
  // be resolved leads to the fallback below. A relative argv0 is resolved against the current
  // directory.
  std::error_code ec;
  std::filesystem::path beside = std::filesystem::absolute(argv0, ec).parent_path() / "assets";
  // The test is for the config subfolder, so a folder that merely happens to be called assets is
  // not taken.
  if (!ec && std::filesystem::is_directory(beside / "config", ec)) return beside;
  return WARLANES_SOURCE_ASSETS;
}

// A number as the messages about flags write it: "1800", not "1800.000000".
template <class T>
std::string NumberText(T value) {
  // A stream prints a double with six significant digits by default, so the limit 86400.0 reads
  // "86400".
  std::ostringstream text;
  text << value;
  return text.str();
}

// A flag's number, read in full and within its range: "18446744073709551615" for a frame count
// is refused rather than wrapped, as are "-1" for a seed, "12abc" and "nan".
template <class T>
bool ReadNumber(const std::string& flag, const std::string& text, T min, T max, T& out, std::string& error) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no leading blanks and ignores the locale. It stops at the first character
  // that does not fit: for "12abc" it yields 12 with stop at the "a", so the comparison with end
  // below is what refuses the rest.
  auto [stop, problem] = std::from_chars(text.data(), end, value);
  // The range test is written as a negated "inside" because every comparison with NaN is false:
  // "value < min || value > max" would let NaN through.
  if (text.empty() || problem != std::errc() || stop != end || !(value >= min && value <= max)) {
    error = flag + " takes " + (std::is_integral_v<T> ? "a whole number" : "a number") + " from " + NumberText(min) +
            " to " + NumberText(max) + ", not \"" + text + "\"";
    return false;
  }
  // The target is written on success alone, so a refused number leaves the caller's default as it
  // was.
  out = value;
  return true;
}

// The same file under two names (a relative and an absolute path, a link) is one file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // equivalent() compares the files themselves and so needs them to exist. A recording about to be
  // created may not, hence the second comparison by resolved path, which accepts missing trailing
  // parts. If a path cannot be resolved, the two count as different.
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  const auto absoluteA = std::filesystem::weakly_canonical(a, ec);
  if (ec) return false;
  // The order matters: the second call sets ec anew, and && reads it only after that call has
  // returned.
  return absoluteA == std::filesystem::weakly_canonical(b, ec) && !ec;
}

// "WxH", each side 1 to 16384 pixels.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
  constexpr int kLargest = 16384;
  const size_t x = text.find('x');
  // Both sides must be non-empty, which refuses "x720" and "1280x"; std::stoi in the lambda would
  // throw on an empty string.
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  auto side = [](const std::string& digits, int& out) {
    // Five digits at most keep std::stoi within int, and the digits-only test rules out signs and
    // blanks. It also catches a second "x": "1x2x3" splits into "1" and "2x3", and the latter
    // fails.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(digits);
    return out >= 1 && out <= kLargest;
  };
  // The width is stored before the height is checked, so "800x0" returns false with both outputs
  // changed. The caller must drop them on failure, as ParseOptions does by refusing.
  return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult result;
  // An alias into the result: what the parser stores through o is already in the value that is
  // returned.
  Options& o = result.options;
  CLI::App cli{"Warlanes: a lane-battle game. Without flags it opens the game in a window."};
  cli.add_option("--data-dir", o.dataDir, "Folder of the player's data (default: the per-user data folder)");
  cli.add_option("--config", o.configDir, "Folder of the configuration assets (default: assets/config)");
  cli.add_option("--settings", o.settingsFile, "Scene settings file (default: assets/settings.json)");
  std::string window;
  // The option pointer is kept for its count(), which tells a flag that was given from one left
  // out; the value alone cannot show that.
  auto* windowOption =
      cli.add_option("--window", window,
                     "The screen's size as WxH, a phone's for one (2400x1080): the window opens at that shape, scaled "
                     "down to fit the desktop; a headless screenshot is drawn at that size (default: 1280x720 "
                     "window, 1920x1080 picture)");
  cli.add_flag("--headless", o.headless, "Run without a window, at a fixed 60 frames per game second");
  // Numbers are taken as text and read below, where their ranges are checked exactly.
  std::string frames, battles, battleTimeLimit, purchases, seed, detailFrom;
  auto* framesOption = cli.add_option("--frames", frames,
                                      "Run this many frames, then exit (headless default: until the home screen is up)")
                           ->type_name("N");
  cli.add_option("--screenshot", o.screenshot,
                 "Save the last frame of a --frames run as PNG (headless: drawn in software; "
                 "without --frames: the frame at which a headless run stops, or the window's 120th frame)");
  cli.add_flag("--autoplay", o.autoplay,
               "Headless: a bot plays through the real controls and prints one JSON line per battle, then a summary");
  auto* battlesOption =
      cli.add_option("--battles", battles, "With --autoplay: how many battles the bot plays (default 1)")
          ->type_name("N");
  auto* battleTimeLimitOption =
      cli.add_option(
             "--battle-time-limit", battleTimeLimit,
             "With --autoplay: a battle not over after this many seconds of game time is left through the pause "
             "screen and the run exits with 3 (default 1800)")
          ->type_name("SECONDS");
  cli.add_flag(
      "--progress", o.progress,
      "With --autoplay: between battles the bot also claims daily tasks, unlocks units, buys upgrades and evolves");
  std::string webview = "browser";
  cli.add_option("--webview", webview,
                 "The checkout: \"browser\" opens the page in the system browser beside a developer panel (default); "
                 "\"embedded\" shows it in the game's own browser window")
      ->check(CLI::IsMember({"browser", "embedded"}));
  auto* purchasesOption =
      cli.add_option("--purchases", purchases,
                     "With --autoplay: instead of battling, the bot buys this many deposit products and pays for "
                     "them on the checkout page; one JSON line per purchase, then a summary")
          ->type_name("N");
  auto* seedOption =
      cli.add_option("--seed", seed, "Seed of all game randomness (default: a fresh one each run)")->type_name("N");
  cli.add_option("--record", o.record,
                 "Write the session to FILE as it is played: seed, asset paths, every frame's length and input");
  cli.add_option("--frame-hashes", o.frameHashes,
                 "Headless: write one line per frame to FILE, the frame's number and a hash of the game's state "
                 "after it, so that two runs of one seed (on two CPUs, say) show the first frame where they part");
  cli.add_option("--frame-detail", o.frameDetail,
                 "Headless: write what the frame hash covers to FILE, every object's place, scale and turn as "
                 "exact values, so that a diff of two runs names the first value that parts");
  auto* detailFromOption =
      cli.add_option("--frame-detail-from", detailFrom,
                     "With --frame-detail: leave out the frames before frame N (default: write every frame)")
          ->type_name("N");
  cli.add_option("--replay", o.replay,
                 "Play a recorded session back, headless, and print its summary line (default data folder: a fresh "
                 "temporary one)");
  // Returns a copy of result with message and exit code set, so a failed check can leave with a
  // single return. The options in it may be half filled.
  auto refuse = [&](std::string why) {
    result.message = "warlanes: " + why + " (--help lists the flags)";
    result.exitCode = 2;
    return result;
  };
  try {
    // CallForHelp derives from ParseError in CLI11, so its handler has to come first; otherwise
    // --help would end as a refusal with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.message = cli.help();
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    return refuse(e.what());
  }
  // The parser hands a flag to an option whose value is missing ("--config --headless").
  for (const CLI::Option* option : cli.get_options()) {
    for (const std::string& value : option->results()) {
      // A value that starts with "--" is refused only if it names a known flag; other text of that
      // form is kept as the value.
      if (value.starts_with("--") && cli.get_option_no_throw(value)) {
        return refuse(option->get_name() + " is missing its value (" + value + " is a flag of its own)");
      }
    }
  }
  std::string error;
  if (framesOption->count() > 0) {
    // ReadNumber deduces one type from min, max and target, so the bounds are long too, and an
    // optional cannot be the target itself. The local is copied over once it is valid.
    long count = 0;
    // The backends count frames in an int.
    if (!ReadNumber("--frames", frames, 1L, long{INT_MAX}, count, error)) return refuse(error);
    o.frames = count;
  }
  // ReadNumber runs only if the flag was given. Without that guard the empty text would be refused
  // and the default of one battle could never apply.
  if (battlesOption->count() > 0 && !ReadNumber("--battles", battles, 1, INT_MAX, o.battles, error)) {
    return refuse(error);
  }
  if (battleTimeLimitOption->count() > 0 &&
      !ReadNumber("--battle-time-limit", battleTimeLimit, 1.0, 86400.0, o.battleTimeLimit, error)) {
    return refuse(error);
  }
  if (purchasesOption->count() > 0 && !ReadNumber("--purchases", purchases, 1, INT_MAX, o.purchases, error)) {
    return refuse(error);
  }
  if (detailFromOption->count() > 0) {
    long from = 0;
    if (!ReadNumber("--frame-detail-from", detailFrom, 1L, long{INT_MAX}, from, error)) return refuse(error);
    o.frameDetailFrom = from;
  }
  if (seedOption->count() > 0) {
    uint64_t value = 0;
    if (!ReadNumber("--seed", seed, uint64_t{0}, UINT64_MAX, value, error)) return refuse(error);
    // The seed stays an empty optional without the flag, so an explicit seed of 0 remains distinct
    // from no seed.
    o.seed = value;
  }
  if (windowOption->count() > 0) {
    if (!ParseScreenSize(window, o.screenWidth, o.screenHeight)) {
      return refuse("--window takes the screen's size as WxH, each 1 to 16384 pixels (2400x1080, say)");
    }
    // The size fields hold 1280x720 from the start, so this flag is what tells a requested
    // 1280x720 from the default.
    o.screenGiven = true;
  }
  if (o.progress && !o.autoplay) return refuse("--progress is a choice of the bot; add --autoplay");
  if (purchasesOption->count() > 0 && !o.autoplay) return refuse("--purchases is a task of the bot; add --autoplay");
  if (o.purchases > 0 && o.progress) return refuse("--purchases runs buy and do not battle; they take no --progress");
  if (!o.replay.empty()) {
    if (o.autoplay) return refuse("--replay plays the recorded input; it takes no --autoplay");
    if (seedOption->count() > 0) return refuse("--replay takes its seed from the recording; it takes no --seed");
    // Set before the headless checks below, so --replay combines with --frame-hashes or
    // --frame-detail without --headless being typed.
    o.headless = true;
  }
  if (o.autoplay && !o.headless) return refuse("--autoplay runs headless only; add --headless");
  if (!o.frameHashes.empty() && !o.headless) return refuse("--frame-hashes runs headless only; add --headless");
  if (!o.frameDetail.empty() && !o.headless) return refuse("--frame-detail runs headless only; add --headless");
  // The count is tested because frameDetailFrom defaults to 1, which an explicit 1 would match.
  if (detailFromOption->count() > 0 && o.frameDetail.empty()) {
    return refuse("--frame-detail-from chooses the frames of --frame-detail; add --frame-detail FILE");
  }
  if (o.autoplay && !o.record.empty()) {
    return refuse(
        "--record keeps the input a player gives; the bot presses controls directly, so it takes no --record");
  }
  // Writing the recording would empty the file being replayed.
  if (!o.replay.empty() && !o.record.empty() && SameFile(o.replay, o.record)) {
    return refuse("--record names the file that --replay plays; record the replay to another file");
  }
  o.embeddedWebView = webview == "embedded";
  std::filesystem::path assets = DefaultAssetsDir(argc > 0 ? argv[0] : "");
  // Both "given" flags must be taken before the defaults are filled in; afterwards neither path is
  // empty and both would read as named by the player.
  o.configGiven = !o.configDir.empty();
  o.settingsGiven = !o.settingsFile.empty();
  if (o.configDir.empty()) o.configDir = assets / "config";
  if (o.settingsFile.empty()) o.settingsFile = assets / "settings.json";
  return result;
}

}  // namespace app
