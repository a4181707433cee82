#pragma once

class GameManager;

namespace app {

// Which unit the bot sends next in a battle, as a sensible player would: it saves its food
// for the strongest unlocked unit, unless an enemy has crossed into its half of the lane,
// when it sends the strongest unit the food already pays for. The slot to press now, or -1
// to wait.
int UnitToSend(const GameManager& game);

}  // namespace app
