#pragma once

// The running battle's food: a meter that makes one food each time `secondsPerFood` of
// battle time has passed. Only whole food is made, and the time past the due moment is
// dropped, so a long frame never makes two.
class FoodMeter {
 public:
  // A new battle's meter: `food` to start with and an empty wait for the next one.
  void Reset(int food, float secondsPerFood);
  // Runs the meter for `seconds`; true when a food came due.
  bool Run(float seconds);
  void Add(int amount) { food_ += amount; }
  // Takes `cost` when the food covers it; false, with nothing taken, when it does not.
  bool Spend(int cost);

  int food() const { return food_; }
  float secondsPerFood() const { return secondsPerFood_; }
  // Seconds waited towards the next food.
  float timer() const { return timer_; }
  // How full the meter stood at its last run, as a share of the wait: it reaches 1 on the
  // frame a food comes and starts again from 0 on the next.
  float fill() const { return fill_; }

 private:
  int food_ = 0;
  float secondsPerFood_ = 0;
  float timer_ = 0;
  float fill_ = 0;
};
