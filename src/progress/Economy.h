#pragma once

#include <span>

#include "config/FoodProduceConfig.h"
#include "config/StageConfig.h"

// The upgrade tables' values and prices at a level, inside each table and past its end, where
// the last entry goes on growing. Pure functions of the table and the level.
namespace economy {

// a + b held to the int range.
int SaturatingAdd(int a, int b);

// Food units per second: past the table, the last rate plus 0.2 a level.
float FoodProductionSpeed(std::span<const FoodProduce> table, int level);
// Past the table a price grows by a tenth, rounded up, a level (100, 110, 121, 134, ...).
int FoodProductionUpgradePrice(std::span<const FoodProduce> table, int level);
// Past the table the health grows by a tenth, rounded up to a whole number, a level.
float BaseHealth(std::span<const PlayerBaseHealth> table, int level);
int BaseHealthUpgradePrice(std::span<const PlayerBaseHealth> table, int level);

// The highest level the game reaches with a table of `tableSize` levels whose last price is
// `lastPrice`: one past the first level priced at every coin a balance can hold.
int TopUpgradeLevel(int tableSize, int lastPrice);

}  // namespace economy
