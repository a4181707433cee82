#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/CardDataConfig.h"
#include "config/CoinSpriteConfig.h"
#include "config/ColorConfig.h"
#include "config/DailyTaskConfig.h"
#include "config/FoodProduceConfig.h"
#include "config/GameConfig.h"
#include "config/IconConfig.h"
#include "config/PhysicsLayersConfig.h"
#include "config/SceneConfig.h"
#include "config/SfxConfig.h"
#include "config/StageConfig.h"
#include "config/TemplatesConfig.h"
#include "config/WavesConfig.h"

// Every configuration asset of the game, loaded once before the first scene object starts
// and read-only from then on. Each comes from one JSON file of the config folder whose
// member names are the field names:
//   stages.json       stageConfig (one entry per age, at most five)
//   game.json         gameConfig
//   sfx.json          soundConfig
//   food.json         foodProduceConfig
//   colors.json       uiColorConfig
//   icons.json        iconConfig
//   dailytasks.json   dailyTaskConfig
//   waves.json        waveConfig (one entry per wave)
//   cards.json        cardData (the card collection, in card index order)
//   progress.json     evolveCosts and unitSlotCount (the length of the unlock flags)
//   coinsprites.json  coinSpriteConfig
//   physics.json      physicsLayers
//   templates.json    templates
//   scene.json        scene
struct GameAssets {
  std::vector<StageConfig> stageConfig;
  GameConfig gameConfig;
  SfxConfig soundConfig;
  FoodProduceConfig foodProduceConfig;
  UIColorConfigs uiColorConfig;
  IconConfig iconConfig;
  DailyTaskConfig dailyTaskConfig;
  std::vector<WavesConfig> waveConfig;
  std::vector<CardDataConfig> cardData;
  std::vector<int> evolveCosts;  // evolving from age p costs entry p + 1
  int unitSlotCount{};
  CoinSpriteConfig coinSpriteConfig;
  PhysicsLayersConfig physicsLayers;
  TemplatesConfig templates;
  SceneConfig scene;
};

// Either the assets or one message "<file>: <JSON pointer>: <problem>" saying why they
// could not be loaded; never a partly loaded set.
struct AssetLoadResult {
  std::unique_ptr<const GameAssets> assets;
  std::string error;
};

// Loads and checks every asset of configDir. Besides the form of each file it checks the
// conventions the game relies on (slot tables of equal length, unitID equal to its slot,
// 25 attack and 8 impact sound families, the daily task layout, the stronghold tags, distinct
// store keys, wave slots that exist in every age, template names of the right kind, ...).
AssetLoadResult LoadGameAssets(const std::filesystem::path& configDir);
