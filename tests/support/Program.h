#pragma once

#include <string>
#include <vector>

// Runs the game's program as a child process and captures what it printed.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  // The last non-empty line of standard output.
  std::string LastLine() const;
};

// `env` entries ("NAME=value") are added to the child's environment, replacing inherited
// entries of the same name.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
// The same for any program (a system command), with `input` on its standard input.
ProgramRun RunBinary(const std::string& binary, const std::vector<std::string>& args,
                     const std::vector<std::string>& env = {}, const std::string& input = {});
// The same for a program of this build (the game, a tool): on a cross build it runs under the
// emulator of the target's CPU.
ProgramRun RunBuiltProgram(const std::string& binary, const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {}, const std::string& input = {});
// The command line that starts a program of this build, the emulator first on a cross build.
std::vector<std::string> BuiltProgramCommand(const std::string& binary);
