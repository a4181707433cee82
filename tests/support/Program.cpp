/*
 * Runs a child process with its three standard streams on pipes, feeds it the input, collects both
 * outputs and turns its end into an exit code. RunProgram and RunBuiltProgram only build the
 * command line; RunBinary does the spawning, polling and reaping. Both output pipes are drained in
 * one loop, since a child blocked on a full pipe would never finish. When the pipes or the spawn
 * fail, the result keeps its exit code of -1 and empty output.
 */
#include "support/Program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace {

constexpr std::chrono::seconds kProgramWallBound{120};

}  // namespace

// Trailing newlines are skipped before the line's start is looked up: "a\nb\n\n" has its last
// other character at 2 and the newline before it at 1, which gives "b". Output of newlines alone
// gives an empty string.
std::string ProgramRun::LastLine() const {
  size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

ProgramRun RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  return RunBuiltProgram(WARLANES_BINARY, args, env);
}

std::vector<std::string> BuiltProgramCommand(const std::string& binary) {
  const std::string emulator = WARLANES_TEST_EMULATOR;
  if (emulator.empty()) return {binary};
  return {emulator, binary};
}

ProgramRun RunBuiltProgram(const std::string& binary, const std::vector<std::string>& args,
                           const std::vector<std::string>& env, const std::string& input) {
  // On a cross build the front is the emulator, and the binary itself moves into the arguments.
  std::vector<std::string> command = BuiltProgramCommand(binary);
  command.insert(command.end(), args.begin(), args.end());
  return RunBinary(command.front(), {command.begin() + 1, command.end()}, env, input);
}

ProgramRun RunBinary(const std::string& binary, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, const std::string& input) {
  ProgramRun run;
  int outPipe[2], errPipe[2], inPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) return run;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  posix_spawn_file_actions_addclose(&actions, inPipe[1]);

  std::vector<std::string> program = {binary};
  program.insert(program.end(), args.begin(), args.end());
  // These pointers lead into the strings of `program`, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (auto& a : program) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The given entries replace inherited ones of the same name.
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> environment(env.begin(), env.end());
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    bool replaced = false;
    for (const auto& given : env) replaced = replaced || nameOf(given) == nameOf(entry);
    if (!replaced) environment.push_back(std::move(entry));
  }
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent lets go of the child's ends. If it kept a write end open, the reads below would
  // never see end of file and the loop would run to its deadline.
  close(outPipe[1]);
  close(errPipe[1]);
  close(inPipe[0]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    close(inPipe[1]);
    return run;
  }
  // Small inputs fit the pipe; the child reads them when it wants.
  if (!input.empty()) {
    [[maybe_unused]] ssize_t written = write(inPipe[1], input.data(), input.size());
  }
  // Closing the pipe is what gives the child end of file on its standard input, also when there
  // was no input.
  close(inPipe[1]);

  // A child that hangs is killed after a bound of real time, so the test fails instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + kProgramWallBound;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      run.err += "\n[killed: still running after " + std::to_string(kProgramWallBound.count()) + " s]\n";
      break;
    }
    // The time left is the timeout, so a silent child cannot hold the loop past the deadline.
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // A hangup may come without readable data; the read then returns 0 and the pipe counts as
      // finished.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe does not wake the loop again while
        // the other is still open.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal is reported as a shell does it: SIGKILL, number 9, gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}
