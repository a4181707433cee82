#pragma once

#include "app/Options.h"

namespace app {

// One run of the game as the options describe it; the process's exit code.
int RunGame(const Options& options);

// Parses the command line and runs the game: the whole program.
int Main(int argc, const char* const* argv);

}  // namespace app
