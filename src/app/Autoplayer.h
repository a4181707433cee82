#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/ProgressBot.h"
#include "platform/engine/Component.h"

class DataManager;
class GameManager;
struct SceneContext;

namespace app {

// The bot of the balance simulator. It plays through the real controls, as a player would:
// on the home screen it presses the battle button; in battle it sends units by SendPolicy
// (one a frame); on the battle-end screen it collects the single payout. With `progress` it
// also spends between battles, by the policy of ProgressBot (tutorial arrows, evolution,
// upgrades, the free gem reward, single card draws and level-ups, the daily task's reward),
// and its battle lines tell the gems spent on cards and the gems daily missions paid. After each battle it writes one JSON line, and after
// the last a summary line with the totals, the share of battles won, the longest losing
// streak, and the battle counts at which the tutorial was complete and each age was first
// reached.
class Autoplayer final : public engine::Component {
 public:
  // The scene it plays, as its views were handed it.
  const SceneContext* context = nullptr;
  int battles = 1;
  // A battle that has not ended after this much game time is left through the pause screen.
  double battleTimeLimit = 30 * 60;
  bool progress = false;  // spends between battles (ProgressBot)
  std::ostream* out = nullptr;

  void Update() override;
  bool finished() const { return finished_; }
  // Battles left at the time limit because they could not end.
  int abandonedBattles() const;
  // The last line: totals of the run.
  void WriteSummary() const;

 private:
  enum class Phase { Home, Battle, Payout };
  struct Battle {
    bool won = false;
    bool abandoned = false;
    double seconds = 0;
    int coins = 0;
    int sent = 0;
    int killed = 0;
    int playerStage = 0;
    int enemyStage = 0;
    int balance = 0;      // the coins held when the battle began, after the visit's purchases
    int gemsSpent = 0;    // gems the visit before the battle spent on cards
    int missionGems = 0;  // gems daily missions paid since the battle before ended
  };

  void AtHome(GameManager& game);
  void InBattle(GameManager& game);
  void AtPayout(GameManager& game);
  void Finish(GameManager& game, int coinsPaid);
  bool Press(const std::string& path);
  // Notes the battle count at which the player's age, and the tutorial's end, were first reached.
  void NoteProgress(const DataManager& data);
  void NoteAge(int age);
  void OnMissionPaid(int gems) { missionGems_ += gems; }

  Phase phase_ = Phase::Home;
  Battle current_;
  std::vector<Battle> played_;
  std::vector<int> ageReachedAt_;  // by age; -1 while not reached
  int tutorialDoneAt_ = -1;        // battles played when the tutorial was first seen complete
  bool listening_ = false;         // to the missions' payouts
  int missionGems_ = 0;            // paid since the last battle line
  ProgressBot errands_;
  bool finished_ = false;
};

}  // namespace app
