#pragma once

#include <string>

class GameManager;

namespace app {

// The one-line JSON account of a headless run: the game state by name and the progress as
// stored.
std::string RunSummaryLine(const GameManager& game);

}  // namespace app
