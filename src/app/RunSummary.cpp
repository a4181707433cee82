/*
 * Builds one line of JSON from the game's current state and its stored progress. The numbers are
 * read from the preference store under keys that mostly come from the game's configuration, so
 * they show what has been stored.
 */
#include "app/RunSummary.h"

#include <nlohmann/json.hpp>

#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "config/StoreKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DataManager.h"

namespace app {

std::string RunSummaryLine(const GameManager& game) {
  engine::PlayerPrefs& store = game.scene().prefs();
  const GameConfig& keys = game.dataManager->gameConfig();
  // The ordered variant keeps members in the order they are assigned, so moving a line below
  // changes the printed text.
  nlohmann::ordered_json line;
  line["state"] = ToString(game.currentGameState);
  line["coins"] = store.GetInt(keys.coinCacheTag);
  line["gems"] = store.GetInt(keys.gemTag);
  line["playerStage"] = store.GetInt(keys.playerStageDataTag);
  line["enemyStage"] = store.GetInt(keys.enemyStageDataTag);
  line["foodProduceStage"] = store.GetInt(keys.foodProduceStageDataTag);
  line["baseHPStage"] = store.GetInt(keys.baseHPStageDataTag);
  line["tutorialStep"] = store.GetInt(store_keys::kTutorial);
  return line.dump();
}

}  // namespace app
