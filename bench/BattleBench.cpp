#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <chrono>
#include <vector>

#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "battle/PoolManager.h"
#include "battle/UnitController.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DataManager.h"
#include "scene/MainScene.h"
#include "support/TempDir.h"
#include "ui/common/UIManager.h"
#include "ui/home/HomeView.h"

namespace {

constexpr double kStep = 0.02;

// A battle of the real game with `units` units split evenly between the sides, standing in
// two crowds that meet in the middle of the lane: a quarter of each side shoots, the rest
// fight hand to hand. Nobody dies, so the count holds for as long as the benchmark runs.
struct CrowdedBattle {
  AssetLoadResult assets;
  SettingsLoadResult settings;
  TempDir data;
  std::unique_ptr<engine::PlayerPrefs> prefs;
  std::unique_ptr<MainScene> main;
  engine::HeadlessBackend backend{kStep};

  explicit CrowdedBattle(int units) {
    const std::filesystem::path dir = WARLANES_SOURCE_ASSETS;
    assets = LoadGameAssets(dir / "config");
    settings = LoadSceneSettings(dir / "settings.json");
    prefs = engine::PlayerPrefs::Open(data / "prefs.db").prefs;
    main = std::make_unique<MainScene>(*assets.assets, *settings.settings, *prefs, 1);
    const auto loaded = [&] { return !main->loadingView().gameObject().activeSelf(); };
    backend.RunUntil(main->loop(), loaded, 100000);
    GameManager& game = main->gameManager();
    main->context().screens.homeView->GoBattle();
    game.waveManager->endAllWaves = true;  // only the crowds fight
    engine::Random random(7);
    const DataManager& data = *game.dataManager;
    for (int i = 0; i < units; ++i) {
      const bool player = i % 2 == 0;
      const int slot = (i / 2) % 4 == 3 ? 1 : 0;
      const StageConfig& age = player ? data.PlayerAge() : data.EnemyAge();
      float x = (player ? -1.0f : 1.0f) * random.Range(0.3f, 4.0f);
      float y = random.Range(-0.6f, 0.6f);
      engine::GameObject* object =
          main->scene().Instantiate(age.Units[static_cast<size_t>(slot)].unitPrefab.name, {x, y, 0});
      UnitController& unit = *object->GetComponent<UnitController>();
      unit.currentUnitType = player ? BaseController::UNIT_TYPE::WARRIOR : BaseController::UNIT_TYPE::ENEMY;
      unit.InitUnit(game.Context());
      unit.Hp = unit.currentHp = 1e12f;
      (player ? game.poolManager->warriorList : game.poolManager->enemyList).emplace_back(&unit);
    }
    backend.RunFrames(main->loop(), 100);  // the crowds meet and the fight settles in
  }
};

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

// One frame of one physics step in a crowded battle: every unit's decision, the Box2D step,
// trigger dispatch, and the hit routines and missiles of the frame around it.
static void BM_BattleStep(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  CrowdedBattle battle(units);
  auto& physics = engine::Physics2D::Of(battle.main->scene());
  const uint64_t queriesBefore = physics.queryCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) battle.backend.RunFrame(battle.main->loop());
  const double elapsedNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const double steps = static_cast<double>(state.iterations());
  state.counters["queries/step"] = static_cast<double>(physics.queryCount() - queriesBefore) / steps;
  // The figure that shows whether a step grows with its units alone or with their square.
  state.counters["ns/unit"] = elapsedNs / (steps * units);
  state.counters["peakMiB"] = PeakResidentMiB();
}
BENCHMARK(BM_BattleStep)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The yardstick under it: a bare Box2D world with the same bodies and the same number of
// circle queries per step. Its bodies sway back and forth on the spot instead of walking
// through each other, so the crowd stays as dense as the battle's for every step it runs, and
// it runs a fixed number of steps, so its figure does not move with the run length.
static void BM_Box2DYardstick(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  b2World world(b2Vec2(0, 0));
  std::vector<b2Body*> bodies;
  engine::Random random(7);
  for (int i = 0; i < units; ++i) {
    const bool player = i % 2 == 0;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position.Set((player ? -1.0f : 1.0f) * random.Range(0.3f, 4.0f), random.Range(-0.6f, 0.6f));
    def.linearVelocity.Set(player ? 0.2f : -0.2f, 0);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    circle.m_p.Set(0, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.filter.maskBits = 0;  // units pass through each other, as in the game
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  // The battle benchmark reports how many queries its steps make; the yardstick makes as many.
  const int queries = static_cast<int>(state.range(1));
  struct Count final : b2QueryCallback {
    b2CircleShape probe;
    b2Transform at;
    int found = 0;
    bool ReportFixture(b2Fixture* f) override {
      found += b2TestOverlap(&probe, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
      return true;
    }
  } count;
  count.probe.m_radius = 1.6f;
  int step = 0;
  for (auto _ : state) {
    for (int q = 0; q < queries; ++q) {
      const b2Vec2 p = bodies[static_cast<size_t>(q) % bodies.size()]->GetPosition();
      count.at.Set(p, 0);
      b2AABB box;
      box.lowerBound = p - b2Vec2(1.6f, 1.6f);
      box.upperBound = p + b2Vec2(1.6f, 1.6f);
      world.QueryAABB(&count, box);
    }
    world.Step(static_cast<float>(kStep), 8, 3);
    // Every half second each body turns round, so the crowd sways about where it began.
    if (++step % 25 == 0) {
      for (b2Body* body : bodies) body->SetLinearVelocity(-body->GetLinearVelocity());
    }
  }
  benchmark::DoNotOptimize(count.found);
}
BENCHMARK(BM_Box2DYardstick)->Args({500, 60})->Iterations(2000)->Unit(benchmark::kMicrosecond);
