#include "battle/GameManager.h"

#include "battle/BattleSession.h"
#include "battle/PoolManager.h"
#include "battle/TowerController.h"
#include "battle/UnitController.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "monetisation/AdsControl.h"
#include "monetisation/DepositInfoUI.h"
#include "monetisation/ProductData.h"
#include "net/ChargeMallResponse.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "progress/DataManager.h"

namespace {

// Builds a side's base at the left or right edge of the camera's view, a little outside it.
TowerController* PlaceBase(engine::Scene& scene, const TemplateRef& prefab, float viewportX, float outward,
                           TowerController::TOWER_TYPE type, const BattleContext& battle) {
  engine::Vec3 at = scene.mainCamera()->ViewportToWorldPoint({viewportX, 0.5f, 0});
  at.x += outward;
  at.z = 0;
  engine::GameObject* base = scene.Instantiate(prefab.name, at);
  TowerController* tower = base ? base->GetComponent<TowerController>() : nullptr;
  if (tower) tower->InitTower(type, battle);
  return tower;
}

}  // namespace

const char* ToString(GameManager::GAME_STATE state) {
  switch (state) {
    case GameManager::GAME_STATE::HOME: return "HOME";
    case GameManager::GAME_STATE::IN_BATTLE: return "IN_BATTLE";
    case GameManager::GAME_STATE::LOSE: return "LOSE";
    case GameManager::GAME_STATE::WIN: return "WIN";
  }
  return "HOME";
}

GameManager* GameManager::instance(const engine::Scene& scene) { return scene.Unique<GameManager>(); }

void GameManager::Awake() {
  scene().ClaimUnique(*this);
  time().SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::Update() {
  // A key typed into a text field (a name with a "g") is the field's, not a development key.
  if (devKeys && !input().textInputWanted() && input().GetKeyDown(engine::Key::G)) dataManager->AddMoreGems(1000);
}

void GameManager::LoadGame() {
  dataManager->LoadData();
  ShowHome();
  LoadMap();
}

void GameManager::ShowHome() {
  currentGameState = GAME_STATE::HOME;
  events.homeEntered.Invoke();
}

void GameManager::LoadMap() { RefreshMap(); }

void GameManager::RefreshMap() {
  if (engine::GameObject* old = poolManager->mapObj.get()) scene().Destroy(*old);
  poolManager->mapObj = scene().Instantiate(dataManager->EnemyAge().MapPrefab.name, {0, 0, 0});
}

void GameManager::StartBattle() {
  currentGameState = GAME_STATE::IN_BATTLE;
  session->InitData();
  events.battleStarted.Invoke();
  CreateScene();
  waveManager->InitWave(Context());
}

void GameManager::CreateScene() {
  // A new battle owns the screen: nothing of the last one's ending may reach it.
  EndSequence();
  if (TowerController* own = PlaceBase(scene(), dataManager->PlayerAge().BasePrefab, 0.0f, -kBaseOutsideView,
                                       TowerController::TOWER_TYPE::WARRIOR, Context())) {
    unitSpawnPoint = own->spawnPoint ? own->spawnPoint->position() : own->transform().position();
    poolManager->towerList.emplace_back(own);
  }
  if (TowerController* enemy = PlaceBase(scene(), dataManager->EnemyAge().BasePrefab, 1.0f, kBaseOutsideView,
                                         TowerController::TOWER_TYPE::ENEMY, Context())) {
    waveManager->enemySpawnPoint = enemy->spawnPoint ? enemy->spawnPoint->position() : enemy->transform().position();
    poolManager->towerList.emplace_back(enemy);
  }
}

void GameManager::SpawnUnits(int unitIndex) {
  const UnitConfig& config = dataManager->PlayerAge().Units[static_cast<size_t>(unitIndex)];
  float r1 = random().Range(0.0f, 0.5f);
  float r2 = random().Range(0.0f, 0.5f);
  engine::GameObject* object = scene().Instantiate(config.unitPrefab.name, unitSpawnPoint + engine::Vec3{r1, r2, 0});
  if (UnitController* unit = object ? object->GetComponent<UnitController>() : nullptr) {
    unit->currentUnitType = BaseController::UNIT_TYPE::WARRIOR;
    unit->InitUnit(Context());
    poolManager->warriorList.emplace_back(unit);
    session->NoteUnitSent();
  }
  // Only the first three slots have spawn tasks.
  if (unitIndex >= 0 && unitIndex <= 2) dataManager->ProgressTask(SendUnitsTask(unitIndex), 1);
}

// The first base to fall decides the battle: a missile still in flight that brings down the
// other base afterwards changes neither the result, nor the stage, nor the payout.
bool GameManager::Decide(GAME_STATE outcome) {
  if (currentGameState != GAME_STATE::IN_BATTLE) return false;
  currentGameState = outcome;
  session->NoteDecided(outcome);
  // The controls take no more presses and a pause is withdrawn; a loss in the tutorial points
  // the player on.
  events.battleDecided.Invoke(outcome == GAME_STATE::WIN);
  return true;
}

// Once the battle's coins are settled a drop is noted but makes no coin.
void GameManager::DropCoin(engine::Vec3 at, int value) {
  if (session->DropCoin(value)) events.coinDropped.Invoke(at, value);
}

void GameManager::Win() {
  if (!Decide(GAME_STATE::WIN)) return;
  endSequence_ = StartRoutine(session->PaysNothing() ? OutcomeCaptionIE() : WinIE());
}

engine::Routine GameManager::WinIE() { return BattleEndIE(true); }

void GameManager::Lose() {
  if (!Decide(GAME_STATE::LOSE)) return;
  endSequence_ = StartRoutine(session->PaysNothing() ? OutcomeCaptionIE() : LoseIE());
}

engine::Routine GameManager::LoseIE() { return BattleEndIE(false); }

// The coins still flying count before the screen opens, so it shows exactly what its buttons
// pay, and before a win restarts the daily chain, so they count for the coin task. A win
// then advances the enemy stage; a loss never does.
engine::Routine GameManager::BattleEndIE(bool won) {
  co_await engine::WaitForSeconds{kBattleEndDelay};
  session->LandCoinsInFlight();
  events.battleEnded.Invoke(won);
  if (won) {
    dataManager->RestartDailyTasks();
    dataManager->NextEnemyStage();
  }
  events.rewardDue.Invoke();
  co_await engine::WaitForSeconds{0.5f};
  if (ads) ads->ShowInterstital();
}

// A battle that dropped no coin has no payout screen; a short caption still tells the player
// how it ended before the game returns home, with the stage unchanged.
engine::Routine GameManager::OutcomeCaptionIE() {
  session->ForfeitCoinsInFlight();
  events.outcomeShown.Invoke(currentGameState == GAME_STATE::WIN);
  co_await engine::WaitForSeconds{kOutcomeCaptionSeconds};
  BackToHome();
}

void GameManager::EndSequence() {
  StopRoutine(endSequence_);
  endSequence_ = 0;
}

void GameManager::BackToHome() {
  EndSequence();
  // Leaving a battle before its payout forfeits the coins still flying.
  session->ForfeitCoinsInFlight();
  poolManager->ClearScene();
  currentGameState = GAME_STATE::HOME;
  events.homeReturned.Invoke();
  LoadMap();
}

BattleContext GameManager::Context() {
  BattleContext battle;
  battle.session = session;
  battle.data = dataManager;
  battle.pool = poolManager;
  battle.events = &events;
  battle.inBattle = [this] { return currentGameState == GAME_STATE::IN_BATTLE; };
  battle.battleOver = [this] { return IsBattleOver(); };
  battle.dropCoin = [this](engine::Vec3 at, int value) { DropCoin(at, value); };
  battle.baseFell = [this](bool enemyBase) { enemyBase ? Win() : Lose(); };
  battle.soundOn = soundOn;
  return battle;
}

void GameManager::PauseGame() { time().SetTimeScale(0); }

void GameManager::ReumeGame() { time().SetTimeScale(1); }

void GameManager::BuyProduct(int index) {
  const auto& products = ProductDataDict();
  auto row = products.find(index);
  const ProductData& product = row != products.end() ? row->second : products.at(1);
  ChargeMallResponse::Commodity commodity;
  commodity.id = product.index;
  commodity.amount = product.amount;
  commodity.extra_items = {{"2", static_cast<double>(product.gem)}};
  commodity.posision = product.index;
  commodity.productId = std::to_string(product.index);
  if (depositDialog) depositDialog->Show(commodity);
}

void GameManager::BuySuccesss(int productId) {
  const auto& products = ProductDataDict();
  auto it = products.find(productId);
  if (it == products.end()) return;
  dataManager->AddMoreGems(it->second.gem);
  depositCredited.Invoke(it->second.gem);
}
