#pragma once

#include <vector>

// One food production level: one food comes every (card food factor / produceRate) seconds.
struct FoodProduce {
  float produceRate{};
  int priceUpgrade{};  // coins for the next level
};

struct FoodProduceConfig {
  std::vector<FoodProduce> foodProduceLevel;  // by level; extrapolated past its end
};
