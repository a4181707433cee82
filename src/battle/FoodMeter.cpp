/*
 * Turns battle time into whole food, at most one a run.
 */
#include "battle/FoodMeter.h"

void FoodMeter::Reset(int food, float secondsPerFood) {
  food_ = food;
  secondsPerFood_ = secondsPerFood;
  timer_ = 0;
  fill_ = 0;
}

bool FoodMeter::Run(float seconds) {
  timer_ += seconds;
  // With a wait of 0 the division is skipped and fill stays 0.
  if (secondsPerFood_ > 0) fill_ = timer_ / secondsPerFood_;
  if (timer_ < secondsPerFood_) return false;
  timer_ = 0;
  ++food_;
  return true;
}

bool FoodMeter::Spend(int cost) {
  if (food_ < cost) return false;
  food_ -= cost;
  return true;
}
