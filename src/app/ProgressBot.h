#pragma once

#include <string>

class GameManager;

namespace engine {
class Scene;
}

namespace app {

// What the balance bot does between battles when it also progresses (--progress). It acts
// through the real controls, one press a frame, and waits for every screen to be shown
// before pressing on it. Its policy, in order, on each visit home:
//
// 1. The tutorial first: it presses what a tutorial arrow points at (the Upgrade tab, the
//    food production button, the Battle tab). While the Upgrade tab is locked (a first battle
//    won before the tutorial reached it) it only fights.
// 2. On the Upgrade tab: it evolves as soon as the coins cover the evolution.
// 3. Otherwise, after a lost battle (and before the first), it buys, one at a time, the
//    cheapest affordable purchase among the next locked unit slot, the next food production
//    level and the next stronghold health level, as long as that purchase costs at most
//    kUpgradeBudget of the evolution's price. After a won battle it buys nothing: while it
//    wins, and for what is dearer, it saves towards evolving.
// 4. Back on the Battle tab it claims the daily task while its claim button is enabled.
// It draws no cards.
class ProgressBot {
 public:
  // A purchase is made only when it costs at most this share of the evolution's price.
  static constexpr double kUpgradeBudget = 0.25;

  // Starts a visit home after a battle: the errands are run again.
  void Begin(bool battleWon) {
    stage_ = Stage::Tutorial;
    upgrade_ = !battleWon;
  }
  // One frame of the visit: at most one press. Answers true once the visit is over and the
  // home screen's battle button may be pressed.
  bool Step(engine::Scene& scene, GameManager& game);

 private:
  enum class Stage { Tutorial, OpenUpgrade, Shop, OpenBattle, Claim, Done };

  bool Press(engine::Scene& scene, const std::string& path);
  bool Shop(engine::Scene& scene, GameManager& game);
  // The path of the purchase to press next, or "" when there is none to make.
  std::string ChoosePurchase(const GameManager& game) const;

  Stage stage_ = Stage::Tutorial;
  bool upgrade_ = true;  // upgrades are bought on this visit
};

}  // namespace app
