#pragma once

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// An X server of the test's own on a display number it picks itself (-displayfd).
class Xvfb {
 public:
  // `screen` is the X screen's size and depth, WxHxD.
  explicit Xvfb(const std::string& screen = "1280x800x24") {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
    const char* argv[] = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", screen.c_str(), nullptr};
    const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (failed == 0) {
      // The server writes the number and its newline apart, and dies if the pipe is gone
      // before the newline is out: the pipe stays open until the whole line is read.
      std::string number;
      bool complete = false;
      for (char c = 0; !complete;) {
        const ssize_t n = read(pipe[0], &c, 1);
        if (n == 1) {
          complete = c == '\n';
          if (!complete) number += c;
        } else if (n == 0 || errno != EINTR) {
          break;
        }
      }
      if (complete && !number.empty()) display_ = ":" + number;
    } else {
      pid_ = -1;
    }
    close(pipe[0]);
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

  // The environment of a program shown on this display: the display, and the leak checker told
  // to leave out what the display's own libraries keep at exit (added to any options already
  // set), so that a test gives the same verdict however it is started.
  std::vector<std::string> ProgramEnvironment() const {
    std::string leakOptions = "suppressions=" WARLANES_LSAN_SUPPRESSIONS;
    if (const char* inherited = std::getenv("LSAN_OPTIONS"); inherited && *inherited) {
      leakOptions = std::string(inherited) + ":" + leakOptions;
    }
    return {"DISPLAY=" + display_, "LSAN_OPTIONS=" + leakOptions};
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
