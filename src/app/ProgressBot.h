#pragma once

#include <string>

#include "app/GemErrands.h"

class GameManager;
struct UIManager;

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
// 2. On the Upgrade tab: it evolves as soon as the coins cover the evolution, out of the
//    last age too: with the last stage won there is nothing left to climb, so it starts the
//    climb again from the first age with its cards.
// 3. Otherwise it buys, one at a time, the cheapest purchase among the next locked unit
//    slot, the next food production level and the next stronghold health level that its
//    upgrade fund covers, a stronghold level counting as twice its price. While it wins, kSpendShare of every payout goes into that fund and
//    the rest is saved towards evolving; after a loss it spends everything it holds, since
//    a player who keeps losing needs a stronger army more than savings. Evolving (which takes
//    all coins) empties the fund.
// 4. The gem errands (GemErrands): the free gem reward on the Shop tab, then single card
//    draws while the gems cover one and every level-up the duplicates allow.
// 5. Back on the Battle tab it claims the daily task while its claim button is enabled.
class ProgressBot {
 public:
  // The share of every battle's payout that goes into the upgrade fund.
  static constexpr double kSpendShare = 0.3;
  // More food and stronger kinds win battles; a sturdier stronghold only holds out longer, so
  // the bot buys it when it is clearly the cheaper thing.
  static constexpr double kStrongholdWeight = 2.0;

  // Starts a visit home after a battle that paid battlePay coins: the errands are run again.
  void Begin(int battlePay, bool won) {
    stage_ = Stage::Tutorial;
    fund_ += static_cast<int>(kSpendShare * battlePay);
    spendAll_ = !won;
    gems_.Begin();
  }
  // Gems spent on cards since the last call.
  int TakeGemsSpent() { return gems_.TakeGemsSpent(); }
  // One frame of the visit: at most one press. Answers true once the visit is over and the
  // home screen's battle button may be pressed.
  bool Step(engine::Scene& scene, GameManager& game, const UIManager& screens);

 private:
  enum class Stage { Tutorial, OpenUpgrade, Shop, Gems, OpenBattle, Claim, Done };

  bool Shop(engine::Scene& scene, GameManager& game, const UIManager& screens);
  // The path of the purchase to press next, or "" when there is none to make.
  std::string ChoosePurchase(const GameManager& game, const UIManager& screens) const;

  Stage stage_ = Stage::Tutorial;
  int fund_ = 0;           // coins set aside for upgrades
  bool spendAll_ = false;  // after a loss every coin may go to upgrades
  GemErrands gems_;
};

}  // namespace app
