/*
 * Moves coin value from the air to landed or forfeited, and turns the landed coins into one
 * payout. Open starts a battle; LandInFlight, ForfeitInFlight and Pay leave the ledger closed.
 */
#include "battle/CoinLedger.h"

#include <algorithm>
#include <climits>

namespace {

// Coin sums never wrap: a sum past the largest balance stays at it.
int Sum(long long total) { return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)); }

}  // namespace

void CoinLedger::Open() {
  *this = CoinLedger{};
  open_ = true;
}

bool CoinLedger::Drop(int value) {
  // Added as long long, since an int sum could overflow before Sum clamps it.
  dropped_ = Sum(static_cast<long long>(dropped_) + value);
  if (!open_) return false;
  inFlight_ = Sum(static_cast<long long>(inFlight_) + value);
  return true;
}

bool CoinLedger::Land(int value) {
  if (!open_ || value > inFlight_) return false;
  inFlight_ -= value;
  landed_ = Sum(static_cast<long long>(landed_) + value);
  return true;
}

int CoinLedger::LandInFlight() {
  const int value = inFlight_;  // nothing flies once the ledger is closed
  landed_ = Sum(static_cast<long long>(landed_) + value);
  inFlight_ = 0;
  open_ = false;
  return value;
}

int CoinLedger::ForfeitInFlight() {
  const int value = inFlight_;
  forfeited_ = Sum(static_cast<long long>(forfeited_) + value);
  inFlight_ = 0;
  open_ = false;
  return value;
}

// With 30 landed, 10 flying and times 2 it pays 80; after a forfeit nothing is left to land.
std::optional<int> CoinLedger::Pay(int times) {
  if (paid_) return std::nullopt;
  LandInFlight();
  paid_ = Sum(static_cast<long long>(landed_) * times);
  return paid_;
}
