#pragma once

#include "battle/CoinLedger.h"
#include "battle/FoodMeter.h"
#include "battle/GameManager.h"
#include "platform/engine/Component.h"
#include "util/Event.h"

class DataManager;
class PoolManager;

// The food bonus a battle offers for gems, drawn when it starts.
struct FoodOffer {
  int food = 0;          // one or two times the food of a unit of the second slot
  bool offered = false;  // one battle in three, once the tutorial is over
};

// What the running battle has seen so far; counted from the battle's start.
struct BattleStats {
  int unitsSent = 0;
  int enemiesKilled = 0;
  double startedAt = 0;                                                  // game time
  double endedAt = 0;                                                    // game time when a base fell
  GameManager::GAME_STATE outcome = GameManager::GAME_STATE::IN_BATTLE;  // WIN or LOSE once a base fell
};

// The running battle's rules of food and coins: the food meter and what the player spends
// on sending units, the coin ledger from the drop to the payout, and the battle's counters.
// The battle screen shows them and forwards its controls here; the win and lose sequences
// settle and pay from the ledger alone.
class BattleSession final : public engine::Component {
 public:
  // The price of the food bonus.
  static constexpr int kFoodBonusGems = 50;

  GameManager* game = nullptr;
  DataManager* data = nullptr;
  PoolManager* pool = nullptr;

  // The food changed: produced, spent on a unit or added by the bonus.
  Event<> foodChanged;
  // The meter made a food (raised after foodChanged).
  Event<> foodProduced;

  // The meter runs while the battle does.
  void Update() override;

  // The battle button starts a session: no coins, the first slot's cost less 3 in food, an
  // empty meter at the player's production rate, every counter at 0, and a new food offer.
  void InitData();

  // --- Food and unit sends ---
  int food() const { return meter_.food(); }
  const FoodMeter& foodMeter() const { return meter_; }
  // The food a unit of `slot` of the player's age costs.
  int UnitCost(int slot) const;
  // The food covers a unit of `slot` and the player's side has room for it: the button's look.
  bool Affordable(int slot) const;
  // Affordable while the battle runs: once a base has fallen the battle is decided, and a
  // unit sent then would walk on into the home screen and the next battle.
  bool CanSend(int slot) const;
  // Sends a unit of `slot` and spends its food when CanSend holds; answers whether it did.
  bool SendUnit(int slot);
  void AddFood(int amount);
  // This battle's food bonus.
  const FoodOffer& foodOffer() const { return foodOffer_; }
  // The food bonus, once a battle: the offer's food for kFoodBonusGems gems. False, with
  // nothing spent, when the gems do not cover it or the battle had its bonus.
  bool BuyFoodBonus();
  // The food bonus given free, once a battle.
  bool ClaimFoodBonus();

  // --- Coins ---
  // A killed enemy or a hit on the enemy base dropped a coin; true when it flies to the
  // counter (until the battle's end has settled the coins).
  bool DropCoin(int value);
  // A flying coin reached the counter: it counts towards the battle's coins and the coin
  // task. False when it no longer counts.
  bool LandCoin(int value);
  // The battle ends with a payout: the coins still flying count now.
  void LandCoinsInFlight();
  // The battle ends without one: the coins still flying are lost.
  void ForfeitCoinsInFlight();
  // The coins collected in this battle.
  int coinInGame() const { return ledger_.landed(); }
  const CoinLedger& coins() const { return ledger_; }
  // A battle pays nothing when it neither collected a coin nor dropped one: coins still
  // flying when a base falls land before the payout.
  bool PaysNothing() const { return ledger_.landed() <= 0 && ledger_.dropped() <= 0; }
  // Credits the battle's coins `times` over to the balance, once; answers what it credited.
  int Pay(int times);

  // --- Counters ---
  const BattleStats& stats() const { return stats_; }
  void NoteUnitSent() { ++stats_.unitsSent; }
  void NoteEnemyKilled() { ++stats_.enemiesKilled; }
  void NoteDecided(GameManager::GAME_STATE outcome);

 private:
  // Draws the battle's food offer from the scene's random sequence.
  void DrawFoodOffer();

  FoodMeter meter_;
  FoodOffer foodOffer_;
  bool foodBonusTaken_ = false;
  CoinLedger ledger_;
  BattleStats stats_;
};
