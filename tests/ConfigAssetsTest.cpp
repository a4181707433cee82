/*
 * Checks the loading of the game's assets from their JSON files. The shipped files must load
 * without an error, hold the expected counts and keep the balance between ages, waves and cards. A
 * table of broken cases then spoils one thing at a time, and each must give no assets and a single
 * message naming the file, the path inside it and the problem. Every case works on its own copy of
 * the shipped folder, so the originals stay as they are and no case affects another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "ConfigTestSupport.h"
#include "config/GameAssets.h"

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const std::filesystem::path kConfig = kShippedAssets / "config";

TEST(ConfigAssets, ShippedAssetsLoadCleanly) {
  AssetLoadResult result = LoadGameAssets(kConfig);
  // The error is compared before the pointer, so that a failure prints the loader's own message.
  ASSERT_EQ(result.error, "");
  ASSERT_NE(result.assets, nullptr);
  const GameAssets& a = *result.assets;
  // These counts belong together: the loader asks for 25 tasks for 5 ages, and for exactly 25
  // attack sounds.
  EXPECT_EQ(a.stageConfig.size(), 5u);
  EXPECT_EQ(a.dailyTaskConfig.dailyTaskList.size(), 25u);
  EXPECT_EQ(a.soundConfig.HitSfxContainers.size(), 25u);
  EXPECT_EQ(a.soundConfig.ImpactSfxContainers.size(), 8u);
  // The loaded layer table lets a fired missile meet what its side must hit and nothing of its
  // own side, and no unit push another.
  const engine::LayerTable layers = MakeLayerTable(a.physicsLayers);
  // Turns a layer name into the index that Collides takes.
  auto layer = [&](const char* name) { return layers.NameToLayer(name); };
  struct Side {
    const char* missile;
    // Layers the missile must collide with, and layers it must fly through.
    std::vector<const char*> meets, passes;
  };
  // The two sides mirror each other. Both missiles stop at the map, and each passes the other
  // side's missiles, so shots that cross in the air do not cancel out.
  const Side sides[] = {
      {"Projectile_Warrior",
       {"Enemy", "Base_Enemy", "Map"},
       {"Warrior", "Base_Warrior", "Projectile_Warrior", "Projectile_Enemy"}},
      {"Projectile_Enemy",
       {"Warrior", "Base_Warrior", "Map"},
       {"Enemy", "Base_Enemy", "Projectile_Enemy", "Projectile_Warrior"}},
  };
  for (const Side& side : sides) {
    for (const char* other : side.meets) {
      EXPECT_TRUE(layers.Collides(layer(side.missile), layer(other))) << side.missile << " " << other;
    }
    for (const char* other : side.passes) {
      EXPECT_FALSE(layers.Collides(layer(side.missile), layer(other))) << side.missile << " " << other;
    }
  }
  // This layer must collide with nothing at all, itself included, as the loop runs over the whole
  // table.
  for (int other = 0; other < layers.Count(); ++other) {
    EXPECT_FALSE(layers.Collides(layer("Projectile"), other)) << other;
  }
  EXPECT_FALSE(layers.Collides(layer("Warrior"), layer("Warrior")));
  EXPECT_FALSE(layers.Collides(layer("Enemy"), layer("Enemy")));
}

// What the content is meant to be, so that a later edit does not silently flatten it.
TEST(ConfigAssets, ShippedContentKeepsItsShape) {
  const auto a = LoadGameAssets(kConfig).assets;
  ASSERT_NE(a, nullptr);
  // A set keeps equal names once, so its size matches the number of ages only if no two ages share
  // a name.
  std::set<std::string> names;
  for (size_t age = 0; age < a->stageConfig.size(); ++age) {
    const auto& s = a->stageConfig[age];
    names.insert(s.Name);
    EXPECT_GE(s.Units.size(), 3u) << s.Name;
    // The first age has no earlier one to compare with.
    if (age == 0) continue;
    // The basic melee and ranged kinds grow from one age to the next, and with the age factor
    // an enemy one age ahead is stronger by a step that upgrades can still make up for.
    const auto& before = a->stageConfig[age - 1];
    const float step = a->gameConfig.levelStepAttack;
    for (size_t slot : {0u, 1u}) {
      // Pointers to members let the same three limits check both health and damage.
      for (auto stat : {&UnitConfig::hP, &UnitConfig::damage}) {
        // The ratio to the same slot one age earlier. With a step of 1.25, a growth of 1.2 passes,
        // as 1.2 * 1.25 = 1.5 lies between 1.25 and 1.6, while 1.3 fails with 1.625.
        const float grown = s.Units[slot].*stat / before.Units[slot].*stat;
        EXPECT_GE(grown, 1.1f) << s.Name << " slot " << slot;
        EXPECT_GE(grown * step, 1.25f) << s.Name << " slot " << slot;
        EXPECT_LE(grown * step, 1.6f) << s.Name << " slot " << slot;
      }
    }
    EXPECT_GT(s.enemyBaseHealth, before.enemyBaseHealth);
  }
  EXPECT_EQ(names.size(), a->stageConfig.size());
  // Limits the age factor by itself too, since the products above could also stay in range when an
  // extreme factor is offset by the growth of the units.
  EXPECT_GE(a->gameConfig.levelStepAttack, 1.1f);
  EXPECT_LE(a->gameConfig.levelStepAttack, 1.4f);

  // An assertion, because the comparisons below index all three waves.
  ASSERT_EQ(a->waveConfig.size(), 3u);
  // Every wave sends more than the one before, counted in the food the player pays for the same kinds.
  auto worth = [&](const WavesConfig& w) {
    // Adds quantity times food price over the groups, with the prices of the first age: 3 units at
    // 5 food and 2 at 10 make 35. A wave can therefore grow by dearer units as well as by more of
    // them.
    int food = 0;
    for (const auto& g : w.waves) food += g.quantity * a->stageConfig[0].unitData[g.unitId].foodGenerator;
    return food;
  };
  EXPECT_LT(worth(a->waveConfig[0]), worth(a->waveConfig[1]));
  EXPECT_LT(worth(a->waveConfig[1]), worth(a->waveConfig[2]));

  EXPECT_GE(a->cardData.size(), 12u);
  // The sets collect which rarities and stats occur at all; how many cards share one does not
  // matter.
  std::set<Rarity> rarities;
  std::set<StatType> stats;
  for (const auto& card : a->cardData) {
    rarities.insert(card.cardRarity);
    stats.insert(card.statType);
    // Level n uses entry n - 1, so three factors leave room for at least two level-ups.
    EXPECT_GE(card.upgradeFactorDataList.size(), 3u) << card.cardName;
    if (card.statType == StatType::FoodProduction) {
      // Food factors below 1 shorten the production interval.
      for (float f : card.upgradeFactorDataList) EXPECT_LT(f, 1.0f) << card.cardName;
    }
  }
  // All four rarities must be used by at least one card.
  EXPECT_EQ(rarities.size(), 4u);
  // Each of these stats needs at least one card, and a failure names the stat that has none.
  for (StatType s : {StatType::UnitDamageMultiplier, StatType::UnitHealthMultiplier, StatType::FoodProduction}) {
    EXPECT_TRUE(stats.count(s)) << EnumName(s);
  }
}

// One way to spoil the assets and the message it must give. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct BrokenCase {
  const char* name;
  std::function<void(const AssetFolderCopy&)> breakIt;
  const char* prefix;   // "<file>: <pointer>: " or "<file>: "
  const char* problem;  // part of the problem text
};

// GoogleTest finds this overload by the argument's type and prints the case name with a failure,
// instead of the bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Wraps a change to one JSON file as a breakIt function. The change is captured by value because
// the function is stored in the table and runs long after this call. The file name is kept as a
// bare pointer, so it has to be a string literal or something that lives as long.
template <class F>
std::function<void(const AssetFolderCopy&)> Edit(const char* file, F edit) {
  return [file, edit](const AssetFolderCopy& copy) { copy.Edit(file, edit); };
}
// Shortens access to nested values: j[Ptr("/1/Units/2")] is the third unit of the second age, as
// indices count from 0.
json::json_pointer Ptr(const char* p) { return json::json_pointer(p); }

// The prefix must open the message exactly, path included, while the problem text may stand
// anywhere in it. Many edits rely on positions and lengths in the shipped files: erase(24) removes
// the last of 25 entries, and a path such as /0/Units/3 needs a fourth unit. When the shipped
// content changes shape, the paths and numbers here have to follow.
const BrokenCase kBrokenCases[] = {
    {"MissingFile", [](const AssetFolderCopy& c) { c.Remove("waves.json"); }, "waves.json: ", "cannot read"},
    {"MalformedJson", [](const AssetFolderCopy& c) { c.WriteText("food.json", "{\"foodProduceLevel\": ["); },
     "food.json: ", "malformed JSON"},
    {"MissingMember", Edit("stages.json", [](json& j) { j[Ptr("/1/Units/2")].erase("hP"); }),
     "stages.json: /1/Units/2/hP: ", "missing member"},
    {"FloatWhereAnIntBelongs", Edit("stages.json", [](json& j) { j[Ptr("/0/unitData/0/foodGenerator")] = 6.5; }),
     "stages.json: /0/unitData/0/foodGenerator: ", "expected an integer"},
    {"StringWhereANumberBelongs", Edit("game.json", [](json& j) { j["levelStepAttack"] = "1.25"; }),
     "game.json: /levelStepAttack: ", "expected a number"},
    {"NegativeCount", Edit("waves.json", [](json& j) { j[Ptr("/1/waves/0/quantity")] = -2; }),
     "waves.json: /1/waves/0/quantity: ", "must not be negative"},
    {"EmptySpawnGroup", Edit("waves.json", [](json& j) { j[Ptr("/1/waves/0/quantity")] = 0; }),
     "waves.json: /1/waves/0/quantity: ", "at least 1"},
    {"UnknownEnumValue", Edit("stages.json", [](json& j) { j[Ptr("/0/Units/0/unitType")] = "Melee"; }),
     "stages.json: /0/Units/0/unitType: ", "unknown UnitType value \"Melee\""},
    {"UnknownLayerName", Edit("game.json", [](json& j) { j[Ptr("/warriorMask/0")] = "Warriors"; }),
     "game.json: /warriorMask/0: ", "unknown layer \"Warriors\""},
    {"MissingRequiredLayer",
     Edit("physics.json",
          [](json& j) {
            // The index is the layer's place in the shipped list, so reordering the layers means
            // changing it here.
            j["layers"].erase(4);  // "Base_Enemy", with the pairs that name it
            auto& pairs = j["collisions"];
            // The pairs that name the removed layer go as well, so that the missing layer is the
            // only problem left in the file. remove_if moves the pairs to keep to the front and
            // erase cuts off the rest.
            pairs.erase(
                std::remove_if(pairs.begin(), pairs.end(),
                               [](const json& p) { return std::find(p.begin(), p.end(), "Base_Enemy") != p.end(); }),
                pairs.end());
          }),
     "physics.json: /layers: ", "missing layer \"Base_Enemy\""},
    {"UndeclaredMember", Edit("cards.json", [](json& j) { j[3]["cardRarty"] = "Rare"; }),
     "cards.json: /3/cardRarty: ", "undeclared member"},
    {"UnitIdIsNotItsSlot", Edit("stages.json", [](json& j) { j[Ptr("/2/Units/1/unitID")] = 2; }),
     "stages.json: /2/Units/1/unitID: ", "must equal its slot index 1"},
    {"SlotTablesOfUnequalLength", Edit("stages.json", [](json& j) { j[Ptr("/1/unitIcons")].erase(3); }),
     "stages.json: /1/unitIcons: ", "one entry per unit slot (4), has 3"},
    {"TooManyAges", Edit("stages.json", [](json& j) { j.push_back(j[0]); }), "stages.json: ", "at most 5 ages"},
    {"TooFewAttackSounds", Edit("sfx.json", [](json& j) { j["HitSfxContainers"].erase(24); }),
     "sfx.json: /HitSfxContainers: ", "exactly 25"},
    {"ImpactSoundWithoutClips",
     Edit("sfx.json", [](json& j) { j[Ptr("/ImpactSfxContainers/6/Clips")] = json::array(); }),
     "sfx.json: /ImpactSfxContainers/6/Clips: ", "at least one entry"},
    {"WrongBaseTag", Edit("game.json", [](json& j) { j["baseEnemyTag"] = "BaseEnemy"; }),
     "game.json: /baseEnemyTag: ", "must be \"Base_Enemy\""},
    {"DuplicateStoreKey", Edit("game.json", [](json& j) { j["gemTag"] = j["coinCacheTag"]; }),
     "game.json: /gemTag: ", "of coinCacheTag"},
    {"KeyInsideTheUnlockFamily",
     Edit("game.json", [](json& j) { j["coinCacheTag"] = j["unlockUnitDataTag"].get<std::string>() + "3"; }),
     "game.json: /coinCacheTag: ", "of unlockUnitDataTag"},
    {"KeyInsideAFixedFamily", Edit("game.json", [](json& j) { j["playerStageDataTag"] = "CardLevel7"; }),
     "game.json: /playerStageDataTag: ", "collides with the keys \"CardLevel\" + digits"},
    {"DanglingTemplateName",
     Edit("stages.json", [](json& j) { j[Ptr("/0/Units/3/unitPrefab")] = "unit/stone/nobody"; }),
     "stages.json: /0/Units/3/unitPrefab: ", "no unit template named \"unit/stone/nobody\""},
    {"TemplateOfTheWrongKind", Edit("game.json", [](json& j) { j["bloodPlatterPrefab"] = "fx/cannon-explosion"; }),
     "game.json: /bloodPlatterPrefab: ", "no blood splatter template named"},
    {"RangedKindWithoutMissile", Edit("stages.json", [](json& j) { j[Ptr("/1/Units/1/projectilePrefab")] = ""; }),
     "stages.json: /1/Units/1/projectilePrefab: ", "names no projectile template"},
    {"WaveSlotOutOfRange", Edit("waves.json", [](json& j) { j[Ptr("/2/waves/1/unitId")] = 4; }),
     "waves.json: /2/waves/1/unitId: ", "slot 4 does not exist in age 0"},
    {"TooFewDailyTasks", Edit("dailytasks.json", [](json& j) { j["dailyTaskList"].erase(24); }),
     "dailytasks.json: /dailyTaskList: ", "5 ages need 25 tasks"},
    {"TaskIdIsNotItsIndex", Edit("dailytasks.json", [](json& j) { j[Ptr("/dailyTaskList/7/taskID")] = 8; }),
     "dailytasks.json: /dailyTaskList/7/taskID: ", "must equal its index 7"},
    {"TooFewEvolveCosts", Edit("progress.json", [](json& j) { j["evolveCosts"].erase(5); }),
     "progress.json: /evolveCosts: ", "ages + 1 = 6"},
    {"TooFewUnlockFlags", Edit("progress.json", [](json& j) { j["unitSlotCount"] = 3; }),
     "progress.json: /unitSlotCount: ", "must cover the 4 unit slots"},
    {"ShopOfferWithoutAmount", Edit("game.json", [](json& j) { j[Ptr("/shopCoinValue/2/coinValue")].erase(2); }),
     "game.json: /shopCoinValue/2/coinValue: ", "each of the shop's 3 coin offers"},
    {"ShopWithoutTheLastAge", Edit("game.json", [](json& j) { j["shopCoinValue"].erase(4); }),
     "game.json: /shopCoinValue: ", "needs one entry per age (5), has 4"},
    // Counts and sizes are bounded by what the rest of the game can hold.
    {"UnitSlotsPastTheBattleButtons", Edit("progress.json", [](json& j) { j["unitSlotCount"] = 5; }),
     "progress.json: /unitSlotCount: ", "at most 4"},
    {"AgeWithMoreUnitsThanButtons",
     Edit("stages.json", [](json& j) { j[Ptr("/2/Units")].push_back(j[Ptr("/2/Units/3")]); }),
     "stages.json: /2/Units: ", "at most 4 unit slots"},
    {"ListPastItsBound",
     Edit("waves.json",
          [](json& j) {
            // Adding 300 copies passes the limit of 256 however many groups the wave already has,
            // and the copies are valid groups, so only the length is wrong.
            for (int i = 0; i < 300; ++i) j[Ptr("/0/waves")].push_back(j[Ptr("/0/waves/0")]);
          }),
     "waves.json: /0/waves: ", "at most 256"},
    {"CountPastItsBound", Edit("waves.json", [](json& j) { j[Ptr("/1/waves/0/quantity")] = 10000000; }),
     "waves.json: /1/waves/0/quantity: ", "at most 256"},
    {"TextPastItsBound", Edit("stages.json", [](json& j) { j[Ptr("/0/Name")] = std::string(5000, 'x'); }),
     "stages.json: /0/Name: ", "at most 1024"},
    {"NestedTooDeep",
     [](const AssetFolderCopy& c) { c.WriteText("icons.json", std::string(200000, '[') + std::string(200000, ']')); },
     "icons.json: ", "nested deeper than 64"},
    {"FilePastItsBound",
     [](const AssetFolderCopy& c) { c.WriteText("cards.json", "[" + std::string(2 << 20, ' ') + "]"); },
     "cards.json: ", "it holds more than 1048576 bytes"},
    // Values that would overflow later fail at load, with the file and the path.
    {"NumberTooLargeForADouble",
     [](const AssetFolderCopy& c) {
       // Written as raw text because 1e309 is above the largest double, about 1.8e308, and so
       // could not be set as a number through an edit.
       c.WriteText("scene.json",
                   R"({"camera": {"orthographicSize": 5.0, "aspect": [16.0, 9.0], "position": [0.0, 1e309, -10.0]}})");
     },
     "scene.json: /camera/position/1: ", "number overflow"},
    // A battle must have a lane: the bases' units start facing each other, with nothing across it.
    {"CameraTooNarrowForALane", Edit("scene.json", [](json& j) { j[Ptr("/camera/orthographicSize")] = 1.5; }),
     "scene.json: /camera/orthographicSize: ", "leaves no lane between the bases"},
    {"MapBoundAcrossTheLane",
     Edit("templates.json",
          [](json& j) {
            // The braces with name and value pairs become a JSON object. It is appended, so the
            // index 4 in the expected path relies on this map having four bounds already.
            j[Ptr("/maps/1/bounds")].push_back({{"position", {2.0, 3.0}}, {"size", {1.0, 6.5}}});
          }),
     "templates.json: /maps/1/bounds/4: ", "stands across the lane between the bases"},
    {"PositionFarFromTheLane", Edit("scene.json", [](json& j) { j[Ptr("/camera/position/1")] = 2147483647; }),
     "scene.json: /camera/position/1: ", "lies beyond 10000 world units"},
};

// Carries no state of its own; the parameter is the case to run.
class BrokenAssets : public ::testing::TestWithParam<BrokenCase> {};

// Runs once for each case in the table, with the same checks for all of them.
TEST_P(BrokenAssets, GiveOneMessageNamingFilePathAndProblem) {
  const BrokenCase& c = GetParam();
  // A fresh copy for each run, made before the change is applied, so that everything except the
  // broken spot is as shipped.
  AssetFolderCopy copy(kConfig);
  c.breakIt(copy);
  AssetLoadResult result = LoadGameAssets(copy.dir());
  // A failed load must hand out nothing, not even the parts read before the problem.
  EXPECT_EQ(result.assets, nullptr);
  EXPECT_THAT(result.error, StartsWith(c.prefix));
  EXPECT_THAT(result.error, HasSubstr(c.problem));
  // One problem gives one line, so a newline would mean several messages or a dump of the content.
  EXPECT_EQ(std::count(result.error.begin(), result.error.end(), '\n'), 0) << result.error;
}

// Names each test after its case, as in
// ConfigAssets/BrokenAssets.GiveOneMessageNamingFilePathAndProblem/MissingFile, instead of
// numbering them. A single case can then be picked with a filter, and new entries do not rename
// the others.
INSTANTIATE_TEST_SUITE_P(ConfigAssets, BrokenAssets, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
