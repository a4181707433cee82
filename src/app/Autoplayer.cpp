/*
 * Plays battles unattended by pressing the game's own buttons, and keeps a record of each one.
 * Each update runs one of three phases: at home it notes progress, runs errands and starts a
 * battle; in battle it sends units or gives up past the time limit; at payout it collects the
 * coins. The current record is filled in at home, completed when the battle finishes and then
 * stored, which leads back to the home phase. If an output stream is set, each battle is written
 * as one JSON line, and a summary is built from the stored records.
 */
#include "app/Autoplayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "app/PressControl.h"
#include "app/SendPolicy.h"
#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/PauseView.h"
#include "ui/common/SceneContext.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/HomeView.h"

namespace app {

using State = GameManager::GAME_STATE;

bool Autoplayer::Press(const std::string& path) { return PressControl(scene(), path); }

void Autoplayer::Update() {
  if (finished_) return;
  GameManager& game = *context->game;
  // Update runs every frame, so the flag keeps the subscription to one.
  if (!listening_) {
    game.dataManager->dailyTaskPaid.Subscribe(this, &Autoplayer::OnMissionPaid);
    listening_ = true;
  }
  switch (phase_) {
    case Phase::Home: AtHome(game); break;
    case Phase::Battle: InBattle(game); break;
    case Phase::Payout: AtPayout(game); break;
  }
}

void Autoplayer::AtHome(GameManager& game) {
  // Checked only in the home phase, so a battle under way is played out and recorded before the
  // run ends.
  if (static_cast<int>(played_.size()) >= battles) {
    finished_ = true;
    return;
  }
  if (game.currentGameState != State::HOME) return;
  DataManager& data = *game.dataManager;
  NoteProgress(data);
  if (progress && !errands_.Step(scene(), game, context->screens)) return;
  // Noted again because the errands that have just finished may have moved the progress on.
  NoteProgress(data);
  // The home screen takes presses once it has faded in.
  if (!context->screens.homeView->isShow) {
    // Whether or not the tab is pressed, this frame ends here; a tab that is already current or
    // still sliding is left alone.
    BottomView& bar = *context->screens.bottomView;
    if (bar.currentTab != BottomView::TAB_STATE::BATTLE && !bar.battleTab->isSliding) {
      Press("Canvas/BottomView/Bar/BattleTab");
    }
    return;
  }
  // Stages and balance are taken before the press, so they show the state the battle was entered
  // with. If the press starts no battle, the phase stays at home and a later frame takes them
  // afresh.
  current_ = {};
  current_.playerStage = data.playerStage();
  current_.enemyStage = data.enemyStage();
  current_.balance = data.coinCache();
  if (Press("Canvas/HomeView/BattleButton") && game.currentGameState == State::IN_BATTLE) {
    current_.gemsSpent = errands_.TakeGemsSpent();
    phase_ = Phase::Battle;
  }
}

void Autoplayer::NoteProgress(const DataManager& data) {
  NoteAge(data.playerStage());
  if (tutorialDoneAt_ < 0 && tutorial::IsFinished(data)) tutorialDoneAt_ = static_cast<int>(played_.size());
}

void Autoplayer::NoteAge(int age) {
  if (age < 0) return;
  // Slots for skipped ages stay at -1. With one slot filled, age 2 first seen after 5 battles
  // grows the list to three: the old entry, -1, 5. Later sightings change nothing.
  if (ageReachedAt_.size() <= static_cast<size_t>(age)) ageReachedAt_.resize(static_cast<size_t>(age) + 1, -1);
  if (ageReachedAt_[static_cast<size_t>(age)] < 0) {
    ageReachedAt_[static_cast<size_t>(age)] = static_cast<int>(played_.size());
  }
}

void Autoplayer::InBattle(GameManager& game) {
  if (game.currentGameState == State::HOME) {
    // The battle ended with nothing collected: home at once, nothing paid.
    Finish(game, 0);
    return;
  }
  if (game.IsBattleOver()) {
    phase_ = Phase::Payout;
    return;
  }
  // Giving up takes several frames: one opens the pause view, and a later one, once it shows,
  // leaves through it.
  if (time().time() - game.session->stats().startedAt > battleTimeLimit) {
    current_.abandoned = true;
    PauseView& pause = *context->screens.pauseView;
    if (!pause.isShow) {
      // Pressed only while the view is fully transparent, so a view already fading in is not asked
      // for again.
      if (!pause.canvasGroup || pause.canvasGroup->alpha() == 0) Press("Canvas/BattleView/Pause");
      return;
    }
    Press("Canvas/PauseView/Box/Leave");
    Press("Canvas/PauseView/Box/Question/Leave");  // the battle's coins are given up
    Finish(game, 0);
    return;
  }
  const int slot = UnitToSend(game);
  if (slot >= 0) Press("Canvas/BattleView/UnitButton" + std::to_string(slot));
}

void Autoplayer::AtPayout(GameManager& game) {
  if (game.currentGameState == State::HOME) {
    Finish(game, 0);
    return;
  }
  if (!context->screens.battleRewardView->isShow) return;
  // Read before the press, since collecting may change the session. A failed press keeps the
  // phase, so the next frame tries again.
  int coins = game.session->coinInGame();
  if (Press("Canvas/BattleRewardView/Box/Collect")) Finish(game, coins);
}

void Autoplayer::Finish(GameManager& game, int coinsPaid) {
  const BattleStats& stats = game.session->stats();
  // A battle marked abandoned counts as lost, even if it was won before the pause view opened.
  current_.won = stats.outcome == State::WIN && !current_.abandoned;
  current_.coins = coinsPaid;
  current_.sent = stats.unitsSent;
  current_.killed = stats.enemiesKilled;
  // An outcome still at IN_BATTLE means no result was reached, so the present time serves as the
  // end.
  double end = stats.outcome == State::IN_BATTLE ? time().time() : stats.endedAt;
  current_.seconds = end - stats.startedAt;
  // Reading also resets the tally, so the same gems are not counted for the next battle.
  current_.missionGems = std::exchange(missionGems_, 0);
  played_.push_back(current_);
  phase_ = Phase::Home;
  errands_.Begin(current_.coins, current_.won);
  if (!out) return;
  nlohmann::ordered_json line;
  line["battle"] = played_.size();
  line["result"] = current_.won ? "win" : "lose";
  line["seconds"] = std::round(current_.seconds * 10) / 10;
  line["coins"] = current_.coins;
  line["sent"] = current_.sent;
  line["killed"] = current_.killed;
  line["playerStage"] = current_.playerStage;
  line["enemyStage"] = current_.enemyStage;
  line["balance"] = current_.balance;
  if (progress) {
    line["gemsSpent"] = current_.gemsSpent;
    line["missionGems"] = current_.missionGems;
  }
  if (current_.abandoned) line["abandoned"] = true;
  *out << line.dump() << std::endl;
}

int Autoplayer::abandonedBattles() const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(), [](const Battle& b) { return b.abandoned; }));
}

void Autoplayer::WriteSummary() const {
  if (!out) return;
  int wins = 0;
  int losingStreak = 0;
  int longestLosingStreak = 0;
  double seconds = 0;
  long long coins = 0;
  long long gemsSpent = 0;
  long long missionGems = 0;
  for (const Battle& b : played_) {
    gemsSpent += b.gemsSpent;
    missionGems += b.missionGems;
    wins += b.won ? 1 : 0;
    // Loss, loss, win, loss gives 1, 2, 0, 1, so the longest streak is 2.
    losingStreak = b.won ? 0 : losingStreak + 1;
    longestLosingStreak = std::max(longestLosingStreak, losingStreak);
    seconds += b.seconds;
    coins += b.coins;
  }
  const int battlesPlayed = static_cast<int>(played_.size());
  nlohmann::ordered_json line;
  line["summary"] = true;
  line["battles"] = battlesPlayed;
  line["wins"] = wins;
  line["losses"] = battlesPlayed - wins;
  // Kept to three decimals: 2 wins of 3 give 667 / 1000 = 0.667. With no battles the share is 0,
  // which avoids dividing by zero.
  line["winShare"] = battlesPlayed > 0 ? std::round(1000.0 * wins / battlesPlayed) / 1000 : 0.0;
  line["longestLosingStreak"] = longestLosingStreak;
  line["seconds"] = std::round(seconds * 10) / 10;
  line["coins"] = coins;
  if (progress) {
    line["gemsSpent"] = gemsSpent;
    line["missionGems"] = missionGems;
  }
  if (tutorialDoneAt_ >= 0) line["tutorialDoneAt"] = tutorialDoneAt_;
  else line["tutorialDoneAt"] = nullptr;
  // Every age of the game, with null for those not reached.
  nlohmann::ordered_json reached = nlohmann::ordered_json::array();
  const size_t ages = context ? context->data->stageConfig().size() : ageReachedAt_.size();
  // The larger of the two sizes is used, so a recorded age beyond the configured ones is still
  // written.
  for (size_t age = 0; age < std::max(ages, ageReachedAt_.size()); ++age) {
    if (age < ageReachedAt_.size() && ageReachedAt_[age] >= 0) reached.push_back(ageReachedAt_[age]);
    else reached.push_back(nullptr);
  }
  line["ageReachedAt"] = reached;
  *out << line.dump() << std::endl;
}

}  // namespace app
