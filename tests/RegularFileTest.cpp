// Files named by a path from outside (a flag, a recording's header): only regular files are
// read, never more than their reader holds, and anything else stops the run at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/file/RegularFile.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::file::ReadRegularFile;

namespace {

// The stream is closed on return, so the file has its full size before anything reads it.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// A FIFO that nobody writes to: a reader that opens it plainly waits for ever.
fs::path MakeFifo(const fs::path& at) {
  // A fatal assertion cannot be used in a function that returns a value, so the failure is noted
  // and the path returned anyway.
  if (::mkfifo(at.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make a FIFO at " << at;
  return at;
}

// Folds both outcomes into one string, so a read that should have been refused shows up as, say,
// "read 10 bytes" in the failed comparison.
std::string Failure(const fs::path& path, size_t maxBytes) {
  std::string error;
  std::optional<std::string> text = ReadRegularFile(path, maxBytes, error);
  return text ? "read " + std::to_string(text->size()) + " bytes" : error;
}

}  // namespace

// Checks the reader directly: first what it accepts, then the reason it gives for each refusal,
// then the separate check that looks at a path without reading it.
TEST(RegularFile, OnlyARegularFileWithinItsBoundIsRead) {
  TempDir dir;
  Write(dir / "ten", "0123456789");
  std::string error;
  // The bound is inclusive: ten bytes pass with a bound of 10 and are refused further down with 9.
  EXPECT_EQ(ReadRegularFile(dir / "ten", 10, error), "0123456789") << "a file exactly at its bound";
  EXPECT_EQ(ReadRegularFile(dir / "ten", 1 << 20, error), "0123456789");
  Write(dir / "empty", "");
  // An empty file yields an empty string, not an absent result, which would compare unequal here.
  EXPECT_EQ(ReadRegularFile(dir / "empty", 10, error), "");
  fs::create_symlink(dir / "ten", dir / "link");
  EXPECT_EQ(ReadRegularFile(dir / "link", 10, error), "0123456789") << "a link to a file is read";

  EXPECT_EQ(Failure(dir / "ten", 9), "it holds more than 9 bytes");
  // This device never runs out of bytes, so the message shows that the kind of file is judged
  // before the bound is reached.
  EXPECT_EQ(Failure("/dev/zero", 1 << 20), "it is a device, not a regular file");
  EXPECT_EQ(Failure(MakeFifo(dir / "fifo"), 1 << 20), "it is a FIFO, not a regular file") << "refused without waiting";
  EXPECT_EQ(Failure(dir.path(), 1 << 20), "it is a folder, not a regular file");
  EXPECT_EQ(Failure(dir / "missing", 1 << 20), "No such file or directory");
  // Files of the kernel say they are empty and still have a text: it is read, within the bound.
  EXPECT_NE(Failure("/proc/self/status", 1 << 20), "read 0 bytes");
  // The size reported for this file is 0, so the bound has to be applied to the bytes actually
  // read.
  EXPECT_EQ(Failure("/proc/self/status", 8), "it holds more than 8 bytes");

  EXPECT_EQ(engine::file::NotARegularFile(dir / "ten"), "");
  // An empty answer means no objection. Here a missing path passes, whereas ReadRegularFile
  // reports it as an error.
  EXPECT_EQ(engine::file::NotARegularFile(dir / "missing"), "") << "a file about to be made";
  EXPECT_EQ(engine::file::NotARegularFile("/dev/null"), "it is a device, not a regular file");
}

// Runs the built program once per way of naming a file and expects exit code 1, the reason on
// stderr and nothing on stdout.
TEST(RegularFile, TheProgramRefusesEveryPathThatIsNoRegularFile) {
  TempDir dir;
  const fs::path fifo = MakeFifo(dir / "fifo");
  const fs::path assets = WARLANES_SOURCE_ASSETS;
  fs::copy(assets / "config", dir / "config");
  // The copy keeps the shipped folder untouched. The file must go first because a link cannot be
  // created over an existing name.
  fs::remove(dir / "config" / "physics.json");
  fs::create_symlink("/dev/zero", dir / "config" / "physics.json");
  // Writes a recording whose header is valid except for where its settings path leads, so the
  // refusal concerns that path. The path enters the JSON unescaped and must hold no quote or
  // backslash.
  const auto recordingNaming = [&](const std::string& name, const fs::path& settings) {
    const fs::path file = dir / name;
    Write(file, R"({"recording":"warlanes","version":1,"seed":3,"settings":")" + settings.string() + "\"}\n");
    return file.string();
  };
  fs::create_directory(dir / "store-is-a-fifo");
  // The store's own file name is taken by a FIFO, so the program meets it when it goes to open its
  // store.
  MakeFifo(dir / "store-is-a-fifo" / "prefs.db");

  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--settings", "/dev/zero"}, "cannot read /dev/zero: it is a device, not a regular file"},
      {{"--settings", fifo.string()}, "it is a FIFO, not a regular file"},
      {{"--settings", dir.path().string()}, "it is a folder, not a regular file"},
      {{"--config", (dir / "config").string()}, "physics.json: cannot read"},
      {{"--replay", "/dev/zero"}, "/dev/zero: cannot read the recording: it is a device, not a regular file"},
      {{"--replay", fifo.string()}, "cannot read the recording: it is a FIFO, not a regular file"},
      {{"--replay", recordingNaming("zero.jsonl", "/dev/zero")}, "cannot read /dev/zero: it is a device"},
      {{"--replay", recordingNaming("fifo.jsonl", fifo)}, "it is a FIFO, not a regular file"},
      {{"--data-dir", (dir / "store-is-a-fifo").string()}, "prefs.db': it is a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    TempDir data;
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--headless");
    // A case that names its own data folder keeps it; the others get a fresh one, so the option is
    // never given twice.
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
      args.insert(args.end(), {"--data-dir", data.path().string()});
    }
    const ProgramRun run = RunProgram(args);
    const std::string line = testing::PrintToString(c.args);
    EXPECT_EQ(run.exitCode, 1) << line << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << line << ": " << run.err;
    EXPECT_FALSE(fs::exists(data / "prefs.db")) << line << ": nothing is touched";
    EXPECT_TRUE(run.out.empty()) << line;
  }
  // The command-line tool is a separate binary and is held to the same rule for its input file.
  const ProgramRun cli = RunBuiltProgram(WARLANES_CLI_BINARY, {"parse", "charge/mall", fifo.string()});
  EXPECT_EQ(cli.exitCode, 1);
  EXPECT_NE(cli.err.find("cannot read " + fifo.string() + ": it is a FIFO, not a regular file"), std::string::npos)
      << cli.err;
}
