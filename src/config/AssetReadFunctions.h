#pragma once

#include "config/AssetReader.h"
#include "config/GameAssets.h"

// Readers of the asset types: each reads every field by its name and checks what a single
// value can break (positive health, at least one clip, ...). Conventions that tie several
// values or files together are checked afterwards (AssetConventions.h).
namespace assetio {

void Read(const Node& node, CoinValuePackage& out);
void Read(const Node& node, GameConfig& out);
void Read(const Node& node, PlayerBaseHealth& out);
void Read(const Node& node, UnitData& out);
void Read(const Node& node, UnitConfig& out);
void Read(const Node& node, StageConfig& out);
void Read(const Node& node, WaveData& out);
void Read(const Node& node, WavesConfig& out);
void Read(const Node& node, FoodProduce& out);
void Read(const Node& node, FoodProduceConfig& out);
void Read(const Node& node, CardDataConfig& out);
void Read(const Node& node, DailyTaskItem& out);
void Read(const Node& node, DailyTaskConfig& out);
void Read(const Node& node, HitSfxContainer& out);
void Read(const Node& node, ImpactSfxContainer& out);
void Read(const Node& node, SfxConfig& out);
void Read(const Node& node, IconConfig& out);
void Read(const Node& node, ColorConfig& out);
void Read(const Node& node, UIColorConfigs& out);
void Read(const Node& node, CoinSpriteConfig& out);
void Read(const Node& node, LayerPair& out);
void Read(const Node& node, PhysicsLayersConfig& out);
void Read(const Node& node, UnitTemplate& out);
void Read(const Node& node, BaseTemplate& out);
void Read(const Node& node, BoundBox& out);
void Read(const Node& node, MapTemplate& out);
void Read(const Node& node, ProjectileTemplate& out);
void Read(const Node& node, BloodSplatterTemplate& out);
void Read(const Node& node, ExplosionTemplate& out);
void Read(const Node& node, BloodEffectTemplate& out);
void Read(const Node& node, TemplatesConfig& out);
void Read(const Node& node, CameraFraming& out);
void Read(const Node& node, PoolSettings& out);
void Read(const Node& node, FreeAdsTimerSettings& out);
void Read(const Node& node, SceneConfig& out);

// progress.json: the store's scene-set values.
struct ProgressValues {
  std::vector<int> evolveCosts;
  int unitSlotCount{};
};
void Read(const Node& node, ProgressValues& out);

}  // namespace assetio
