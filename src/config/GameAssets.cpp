/*
 * Builds one GameAssets from the JSON files of a folder. Each file is parsed and read into its own
 * part of the set, and checks on the set as a whole run last, once everything is filled. The first
 * failure throws out of the sequence and becomes a message, so a caller gets the full set or none.
 */
#include "config/GameAssets.h"

#include "config/AssetConventions.h"
#include "config/AssetReader.h"

namespace {

using namespace assetio;

// progress.json: the store's scene-set values.
struct ProgressValues {
  std::vector<int> evolveCosts;
  int unitSlotCount{};

  static constexpr const char* kRecordName = "progress values";
  template <class V>
  void Fields(V& v) {
    v("evolveCosts", evolveCosts);
    v("unitSlotCount", unitSlotCount, check::AtLeast{1});
  }
};

struct Loader {
  std::filesystem::path dir;
  // Null while the physics file itself is read; afterwards borrowed from the GameAssets being
  // filled.
  const std::vector<std::string>* layers = nullptr;

  template <class T>
  void Load(const char* file, T& out) {
    const nlohmann::json json = ParseFile(dir, file);
    const ReadContext context{file, layers};
    Read(Node(json, context, ""), out);
  }
};

}  // namespace

AssetLoadResult LoadGameAssets(const std::filesystem::path& configDir) {
  auto assets = std::make_unique<GameAssets>();
  try {
    Loader loader{configDir};
    // The layer names come first: masks and template layers elsewhere refer to them.
    loader.Load(files::kPhysics, assets->physicsLayers);
    CheckPhysicsLayers(assets->physicsLayers);
    // Set only after the check, so later files get a layer list that passed it.
    loader.layers = &assets->physicsLayers.layers;
    loader.Load(files::kTemplates, assets->templates);
    loader.Load(files::kStages, assets->stageConfig);
    loader.Load(files::kGame, assets->gameConfig);
    loader.Load(files::kSfx, assets->soundConfig);
    loader.Load(files::kFood, assets->foodProduceConfig);
    loader.Load(files::kColors, assets->uiColorConfig);
    loader.Load(files::kIcons, assets->iconConfig);
    loader.Load(files::kDailyTasks, assets->dailyTaskConfig);
    loader.Load(files::kWaves, assets->waveConfig);
    loader.Load(files::kCards, assets->cardData);
    // GameAssets holds these two values directly, so they pass through a temporary record.
    ProgressValues progress;
    loader.Load(files::kProgress, progress);
    assets->evolveCosts = std::move(progress.evolveCosts);
    assets->unitSlotCount = progress.unitSlotCount;
    loader.Load(files::kCoinSprites, assets->coinSpriteConfig);
    loader.Load(files::kScene, assets->scene);
    CheckConventions(*assets);
  } catch (const AssetError& e) {
    return {nullptr, FormatError(e)};
  } catch (const std::exception& e) {
    // Other exceptions need not name a file, so a general prefix goes in front.
    return {nullptr, std::string("configuration assets: ") + e.what()};
  }
  return {std::move(assets), {}};
}
