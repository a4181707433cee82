#pragma once

#include <optional>

// What the running battle's coins are worth, from the drop to the payout. While the ledger
// is open a dropped coin flies to the battle's counter and counts when it lands. The end of
// the battle settles the coins still in the air, which count or are forfeited, and closes the
// ledger: later drops are noted but never fly or count. The payout is made once.
class CoinLedger {
 public:
  // A new battle: nothing dropped, nothing owed.
  void Open();
  // A coin of `value` dropped; true when it flies, that is while the ledger is open.
  bool Drop(int value);
  // A flying coin of `value` reached the counter; true when it counted. A closed ledger
  // takes no more, and no landing counts more than is in the air.
  bool Land(int value);
  // The battle ends with a payout: every coin still in the air counts now. Answers their value.
  int LandInFlight();
  // The battle ends without one: the coins in the air are lost. Answers their value.
  int ForfeitInFlight();
  // The payout: the landed coins `times` over, once. Coins still in the air land first. Empty
  // when the battle was paid already.
  std::optional<int> Pay(int times);

  bool isOpen() const { return open_; }
  bool isPaid() const { return paid_.has_value(); }
  // Every coin dropped, landed, flying or dropped after the end.
  int dropped() const { return dropped_; }
  int inFlight() const { return inFlight_; }
  int landed() const { return landed_; }
  int forfeited() const { return forfeited_; }
  int paid() const { return paid_.value_or(0); }

 private:
  bool open_ = false;
  int dropped_ = 0;
  int inFlight_ = 0;
  int landed_ = 0;
  int forfeited_ = 0;
  std::optional<int> paid_;
};
