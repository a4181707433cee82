#include "progress/Economy.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace economy {

namespace {

// One step of a price's growth past the end of its table: p + ceil(p * 0.1), the product in
// single precision because the result is shown and charged as the game always has.
int GrowPrice(int price) {
  float tenth = static_cast<float>(price) * 0.1f;
  return SaturatingAdd(price, static_cast<int>(std::ceil(tenth)));
}

// Levels past the end of a table grow from its last entry. Growth stops changing anything
// once it saturates, so a level far out of range costs no more than that.
int ExtrapolatePrice(int last, int levelsBeyond) {
  int price = last;
  for (int i = 0; i < levelsBeyond; ++i) {
    int next = GrowPrice(price);
    if (next == price) break;
    price = next;
  }
  return price;
}

template <typename Level>
int UpgradePrice(std::span<const Level> table, int level) {
  const int n = static_cast<int>(table.size());
  if (level < n) return table[static_cast<size_t>(level)].priceUpgrade;
  return ExtrapolatePrice(table.back().priceUpgrade, level - n + 1);
}

}  // namespace

int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

float FoodProductionSpeed(std::span<const FoodProduce> table, int level) {
  const int n = static_cast<int>(table.size());
  if (level < n) return table[static_cast<size_t>(level)].produceRate;
  float extra = static_cast<float>(level - n + 1) * 0.2f;
  return table.back().produceRate + extra;
}

int FoodProductionUpgradePrice(std::span<const FoodProduce> table, int level) { return UpgradePrice(table, level); }

float BaseHealth(std::span<const PlayerBaseHealth> table, int level) {
  const int n = static_cast<int>(table.size());
  if (level < n) return table[static_cast<size_t>(level)].baseHealth;
  float health = table.back().baseHealth;
  for (int i = 0; i < level - n + 1; ++i) {
    float tenth = health * 0.1f;
    float next = health + std::ceil(tenth);
    if (next == health || std::isinf(next)) break;
    health = next;
  }
  return health;
}

int BaseHealthUpgradePrice(std::span<const PlayerBaseHealth> table, int level) { return UpgradePrice(table, level); }

int TopUpgradeLevel(int tableSize, int lastPrice) {
  // Past the table, levels go on until their price reaches the most coins a balance holds.
  constexpr int kLevelsBeyondFreeTable = 1000;
  int price = lastPrice;
  int beyond = 0;
  while (price < INT_MAX && beyond < kLevelsBeyondFreeTable) {
    const int next = GrowPrice(price);
    if (next == price) return tableSize + kLevelsBeyondFreeTable;  // a free level never grows dearer
    price = next;
    ++beyond;
  }
  // The level priced at every coin can still be bought, once.
  return tableSize + beyond;
}

}  // namespace economy
