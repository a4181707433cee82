/*
 * Joins the food meter and the coin ledger to the player's data and to the battlefield. InitData
 * has to run first, since it opens the ledger and sets the meter's pace. The ledger's answers then
 * decide whether the coin task advances and what reaches the balance.
 */
#include "battle/BattleSession.h"

#include "battle/PoolManager.h"
#include "config/GameAssets.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"

void BattleSession::Update() {
  if (game->currentGameState != GameManager::GAME_STATE::IN_BATTLE) return;
  if (!meter_.Run(time().deltaTime())) return;
  foodChanged.Invoke();
  foodProduced.Invoke();
}

void BattleSession::InitData() {
  ledger_.Open();
  // The wait per food is the multiplier over the speed: 6 over 2 gives 3 seconds.
  meter_.Reset(UnitCost(0) - 3, data->unitFoodMulti() / data->GetFoodProductionSpeedValue());
  foodBonusTaken_ = false;
  stats_ = {};
  stats_.startedAt = time().time();
  DrawFoodOffer();
}

void BattleSession::DrawFoodOffer() {
  // Range leaves out its upper bound, so the factor is 1 or 2.
  foodOffer_.food = UnitCost(1) * random().Range(1, 3);
  // The second draw is made in the tutorial too, so the sequence does not depend on it.
  foodOffer_.offered = random().Range(0, 3) == 1 && tutorial::IsFinished(*data);
}

int BattleSession::UnitCost(int slot) const {
  return data->PlayerAge().unitData[static_cast<size_t>(slot)].foodGenerator;
}

bool BattleSession::Affordable(int slot) const { return food() >= UnitCost(slot) && pool->RoomFor(true) > 0; }

bool BattleSession::CanSend(int slot) const {
  return game->currentGameState == GameManager::GAME_STATE::IN_BATTLE && Affordable(slot);
}

bool BattleSession::SendUnit(int slot) {
  if (!CanSend(slot)) return false;
  game->SpawnUnits(slot);
  // CanSend has just checked the food, so Spend's answer is not read.
  meter_.Spend(UnitCost(slot));
  foodChanged.Invoke();
  return true;
}

void BattleSession::AddFood(int amount) {
  meter_.Add(amount);
  foodChanged.Invoke();
}

bool BattleSession::BuyFoodBonus() {
  // The taken flag is tested here as well as in ClaimFoodBonus, because the gems go first.
  if (foodBonusTaken_ || data->gems() < kFoodBonusGems) return false;
  data->SubGems(kFoodBonusGems);
  return ClaimFoodBonus();
}

bool BattleSession::ClaimFoodBonus() {
  if (foodBonusTaken_) return false;
  foodBonusTaken_ = true;
  AddFood(foodOffer_.food);
  return true;
}

bool BattleSession::DropCoin(int value) { return ledger_.Drop(value); }

bool BattleSession::LandCoin(int value) {
  if (!ledger_.Land(value)) return false;
  data->ProgressTask(DailyTaskKind::CollectCoins, value);
  return true;
}

void BattleSession::LandCoinsInFlight() {
  const int value = ledger_.LandInFlight();
  // A closed ledger answers 0, so a second call advances no task.
  if (value > 0) data->ProgressTask(DailyTaskKind::CollectCoins, value);
}

void BattleSession::ForfeitCoinsInFlight() { ledger_.ForfeitInFlight(); }

// The ledger's Pay lands flying coins without task progress, so LandCoinsInFlight has to run first
// for them to count there.
int BattleSession::Pay(int times) {
  const std::optional<int> amount = ledger_.Pay(times);
  if (!amount) return 0;
  data->AddMoreCoin(*amount);
  return *amount;
}

void BattleSession::NoteDecided(GameManager::GAME_STATE outcome) {
  stats_.outcome = outcome;
  stats_.endedAt = time().time();
}
