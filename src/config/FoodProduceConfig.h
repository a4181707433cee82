#pragma once

#include <vector>

#include "config/FieldChecks.h"

// One food production level: one food comes every (card food factor / produceRate) seconds.
struct FoodProduce {
  float produceRate{};
  int priceUpgrade{};  // coins for the next level

  static constexpr const char* kRecordName = "FoodProduce";
  template <class V>
  void Fields(V& v) {
    v("produceRate", produceRate, check::positive);
    v("priceUpgrade", priceUpgrade);
  }
};

struct FoodProduceConfig {
  std::vector<FoodProduce> foodProduceLevel;  // by level; extrapolated past its end

  static constexpr const char* kRecordName = "FoodProduceConfig";
  template <class V>
  void Fields(V& v) {
    v("foodProduceLevel", foodProduceLevel, check::notEmpty);
  }
};
