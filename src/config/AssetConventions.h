#pragma once

#include "config/GameAssets.h"

// The conventions that tie the assets together, checked once all files have been read.
// A broken one throws an assetio::AssetError naming the file and the JSON pointer of the
// value that breaks it.
namespace assetio {

namespace files {
inline constexpr const char* kStages = "stages.json";
inline constexpr const char* kGame = "game.json";
inline constexpr const char* kWaves = "waves.json";
inline constexpr const char* kFood = "food.json";
inline constexpr const char* kCards = "cards.json";
inline constexpr const char* kDailyTasks = "dailytasks.json";
inline constexpr const char* kSfx = "sfx.json";
inline constexpr const char* kIcons = "icons.json";
inline constexpr const char* kColors = "colors.json";
inline constexpr const char* kCoinSprites = "coinsprites.json";
inline constexpr const char* kProgress = "progress.json";
inline constexpr const char* kPhysics = "physics.json";
inline constexpr const char* kTemplates = "templates.json";
inline constexpr const char* kScene = "scene.json";
}  // namespace files

// The daily task layout (three spawn tasks per age from index 0, a coin and a kill task per
// age from index 15) holds this many ages.
inline constexpr int kMaxAges = 5;

// The battle screen lays out a unit button, and the upgrade page a tile, for this many unit
// slots at most.
inline constexpr int kMaxUnitSlots = 4;

// Length of the daily task list that the layout needs for `ages` ages.
int RequiredDailyTaskCount(int ages);

// The layers the game puts objects on by name; checked as soon as physics.json is read,
// before any other file names layers.
void CheckPhysicsLayers(const PhysicsLayersConfig& physics);

// Everything else, once every file has been read.
void CheckConventions(const GameAssets& assets);

}  // namespace assetio
