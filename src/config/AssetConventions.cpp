/*
 * Checks the rules that span several values or files of the loaded assets, such as names that must
 * resolve, lists that must match in length and ids that must equal their positions.
 * CheckConventions runs one check per area over the complete GameAssets, and the first broken rule
 * ends the run with an exception from Fail. CheckPhysicsLayers stands apart because it needs only
 * the layer list, and CheckGame relies on the layers it requires. The checks change nothing in the
 * assets; the small helpers at the top build the JSON pointers and the wording of the messages.
 */
#include "config/AssetConventions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "config/AssetReader.h"
#include "config/StoreKeys.h"

namespace assetio {

namespace {

using files::kCards;
using files::kDailyTasks;
using files::kGame;
using files::kPhysics;
using files::kProgress;
using files::kScene;
using files::kSfx;
using files::kStages;
using files::kTemplates;
using files::kWaves;

// Goes through JoinPointer for each part, so a "~" or "/" inside a part is escaped. The parts
// {"camera", "orthographicSize"} give "/camera/orthographicSize".
std::string P(std::initializer_list<std::string_view> parts) {
  std::string pointer;
  for (auto part : parts) pointer = JoinPointer(pointer, part);
  return pointer;
}
// For files whose root is an array: index 2 with the parts {"Units", "1"} gives "/2/Units/1".
std::string P(size_t index, std::initializer_list<std::string_view> parts) {
  std::string pointer = JoinPointer("", index);
  for (auto part : parts) pointer = JoinPointer(pointer, part);
  return pointer;
}

// Escapes nothing inside the text, so the result is fit for messages but not for JSON.
std::string Quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

// The age counts from 0, as in the JSON pointers, and must be below ages.size(), because the
// element is read unchecked.
std::string AgeLabel(const std::vector<StageConfig>& ages, size_t age) {
  return "age " + std::to_string(age) + " (" + ages[age].Name + ")";
}

// Two different mistakes get two messages: an empty reference and a name that no template of this
// kind has. A template of another kind with the same name does not satisfy the check. Fail throws,
// so code after a call may rely on the template being there.
void RequireTemplate(const GameAssets& a, TemplateKind kind, const TemplateRef& ref, const char* file,
                     const std::string& pointer) {
  if (ref.empty()) Fail(file, pointer, "names no " + std::string(TemplateKindName(kind)) + " template");
  if (!a.templates.Has(kind, ref.name)) {
    Fail(file, pointer,
         "no " + std::string(TemplateKindName(kind)) + " template named " + Quote(ref.name) + " in " + kTemplates);
  }
}

// ---- game.json

using store_keys::KeyFamily;

// An empty text counts as all digits. Clash needs that for two equal prefixes, whose remainder is
// empty.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether some key of family x can equal some key of family y.
bool Clash(const KeyFamily& x, const KeyFamily& y) {
  // Two complete keys clash only when they are the same text.
  if (!x.prefix && !y.prefix) return x.text == y.text;
  if (x.prefix && y.prefix) {
    // Two prefixes can meet only if the longer one is the shorter one plus digits. For example
    // "unit" and "unit1" clash, because "unit" + "12" and "unit1" + "2" are the same key, while
    // "unit" and "unitA" can never meet.
    const auto& [shorter, longer] =
        x.text.size() <= y.text.size() ? std::pair(x.text, y.text) : std::pair(y.text, x.text);
    return longer.starts_with(shorter) && AllDigits(longer.substr(shorter.size()));
  }
  const auto& prefix = x.prefix ? x.text : y.text;
  const auto& literal = x.prefix ? y.text : x.text;
  // A prefix is followed by at least one digit, hence the strict size comparison: with the prefix
  // "unit", the literal "unit3" clashes, but "unit" itself and "unit3x" do not.
  return literal.size() > prefix.size() && literal.starts_with(prefix) && AllDigits(literal.substr(prefix.size()));
}

std::string Describe(const KeyFamily& key) {
  // Names the whole family for a prefix, so that a message does not suggest the bare prefix is
  // itself a key.
  return key.prefix ? "the keys " + Quote(key.text) + " + digits" : "the key " + Quote(key.text);
}

std::string CollisionText(const KeyFamily& key, const KeyFamily& other) {
  return Describe(key) + (key.prefix ? " collide with " : " collides with ") + Describe(other);
}

// Keeps the configured store keys apart from the fixed ones and from each other, since two values
// under one key would overwrite each other. A new key field of GameConfig has to be added to this
// table to be covered, and the array's size raised with it.
void CheckStoreKeys(const GameConfig& g) {
  const std::array<std::pair<const char*, const std::string*>, 7> configured{{
      {"playerStageDataTag", &g.playerStageDataTag},
      {"enemyStageDataTag", &g.enemyStageDataTag},
      {"foodProduceStageDataTag", &g.foodProduceStageDataTag},
      {"baseHPStageDataTag", &g.baseHPStageDataTag},
      {"unlockUnitDataTag", &g.unlockUnitDataTag},
      {"coinCacheTag", &g.coinCacheTag},
      {"gemTag", &g.gemTag},
  }};
  // The unlock tag is the only configured prefix. It is recognised by the address of its field, so
  // the order of the table does not matter.
  auto family = [&](size_t i) {
    return KeyFamily{*configured[i].second, configured[i].second == &g.unlockUnitDataTag};
  };
  for (size_t i = 0; i < configured.size(); ++i) {
    const std::string pointer = P({configured[i].first});
    KeyFamily key = family(i);
    // Tested before the clashes, because an empty prefix would match any key made only of digits
    // and give a misleading message.
    if (key.text.empty()) Fail(kGame, pointer, "a store key must not be empty");
    for (const auto& fixed : store_keys::kFixed) {
      if (Clash(key, fixed)) Fail(kGame, pointer, CollisionText(key, fixed) + " of the store");
    }
    // Compares with earlier entries only, so each pair is tested once and the later field of the
    // table is the one blamed.
    for (size_t k = 0; k < i; ++k) {
      if (Clash(key, family(k))) {
        Fail(kGame, pointer, CollisionText(key, family(k)) + " of " + configured[k].first);
      }
    }
  }
}

void CheckGame(const GameAssets& a) {
  const auto& g = a.gameConfig;
  if (g.baseWarriorTag != "Base_Warrior") {
    Fail(kGame, P({"baseWarriorTag"}),
         "must be \"Base_Warrior\" (missiles test that tag), is " + Quote(g.baseWarriorTag));
  }
  if (g.baseEnemyTag != "Base_Enemy") {
    Fail(kGame, P({"baseEnemyTag"}), "must be \"Base_Enemy\" (missiles test that tag), is " + Quote(g.baseEnemyTag));
  }
  // LayerIndex gives a negative number for an unknown name, so CheckPhysicsLayers must have passed
  // before a mask is asked about the result.
  auto requireLayer = [&](const engine::LayerMask& mask, const char* field, const char* layer) {
    if (!mask.Contains(LayerIndex(a.physicsLayers, layer))) {
      Fail(kGame, P({field}), std::string("must include the layer ") + Quote(layer));
    }
  };
  requireLayer(g.warriorMask, "warriorMask", "Warrior");
  requireLayer(g.enemyMask, "enemyMask", "Enemy");
  // One mask has to cover the bases of both sides, so it is tested twice.
  requireLayer(g.baseMask, "baseMask", "Base_Warrior");
  requireLayer(g.baseMask, "baseMask", "Base_Enemy");
  CheckStoreKeys(g);
  RequireTemplate(a, TemplateKind::BloodSplatter, g.bloodPlatterPrefab, kGame, P({"bloodPlatterPrefab"}));
  RequireTemplate(a, TemplateKind::Explosion, g.cannonExplosionPrefab, kGame, P({"cannonExplosionPrefab"}));
  // Spare entries beyond the number of ages are accepted here, but the loop below still holds them
  // to the full number of offers.
  if (g.shopCoinValue.size() < a.stageConfig.size()) {
    Fail(kGame, P({"shopCoinValue"}),
         "needs one entry per age (" + std::to_string(a.stageConfig.size()) + "), has " +
             std::to_string(g.shopCoinValue.size()));
  }
  // With two ages and three entries, a short coinValue in the third still fails, at
  // "/shopCoinValue/2/coinValue".
  for (size_t i = 0; i < g.shopCoinValue.size(); ++i) {
    if (g.shopCoinValue[i].coinValue.size() < static_cast<size_t>(kShopCoinOfferCount)) {
      Fail(kGame, JoinPointer(JoinPointer(P({"shopCoinValue"}), i), "coinValue"),
           "needs an amount for each of the shop's " + std::to_string(kShopCoinOfferCount) + " coin offers, has " +
               std::to_string(g.shopCoinValue[i].coinValue.size()));
    }
  }
}

// ---- stages.json

void CheckStages(const GameAssets& a) {
  const auto& ages = a.stageConfig;
  if (ages.empty()) Fail(kStages, "", "needs at least one age");
  // Three spawn tasks per age fill the indexes 0 to 14 with five ages; a sixth age would run into
  // the coin and kill tasks that start at 15.
  if (ages.size() > static_cast<size_t>(kMaxAges)) {
    Fail(kStages, "",
         "at most " + std::to_string(kMaxAges) + " ages (the daily task layout holds five), has " +
             std::to_string(ages.size()));
  }
  // Declared outside the loop over the ages, so a unit template may be used once in the whole file
  // and not merely once per age.
  std::vector<std::pair<std::string, std::string>> unitTemplatesUsed;  // template, pointer
  for (size_t age = 0; age < ages.size(); ++age) {
    const auto& s = ages[age];
    if (s.Units.size() < 2) {
      Fail(kStages, P(age, {"Units"}),
           "an age needs at least two unit slots (the food offer reads slot 1), has " + std::to_string(s.Units.size()));
    }
    if (s.Units.size() > static_cast<size_t>(kMaxUnitSlots)) {
      Fail(kStages, P(age, {"Units"}),
           "at most " + std::to_string(kMaxUnitSlots) + " unit slots (the battle screen's buttons), has " +
               std::to_string(s.Units.size()));
    }
    // unitIcons and unitData run parallel to Units, matched by position. A shorter list would be
    // read past its end, and a longer one would hold entries that belong to no slot.
    auto sameLength = [&](size_t size, const char* field) {
      if (size != s.Units.size()) {
        Fail(kStages, P(age, {field}),
             "must have one entry per unit slot (" + std::to_string(s.Units.size()) + "), has " + std::to_string(size));
      }
    };
    sameLength(s.unitIcons.size(), "unitIcons");
    sameLength(s.unitData.size(), "unitData");
    RequireTemplate(a, TemplateKind::Map, s.MapPrefab, kStages, P(age, {"MapPrefab"}));
    RequireTemplate(a, TemplateKind::Base, s.BasePrefab, kStages, P(age, {"BasePrefab"}));
    for (size_t k = 0; k < s.Units.size(); ++k) {
      const auto& u = s.Units[k];
      const std::string unit = P(age, {"Units", std::to_string(k)});
      // Keeps the id and the position interchangeable: code that holds a unitID can index Units,
      // unitIcons and unitData with it directly.
      if (u.unitID != static_cast<int>(k)) {
        Fail(kStages, JoinPointer(unit, "unitID"),
             "must equal its slot index " + std::to_string(k) + ", is " + std::to_string(u.unitID));
      }
      RequireTemplate(a, TemplateKind::Unit, u.unitPrefab, kStages, JoinPointer(unit, "unitPrefab"));
      // The pointer stored with each name lets the message point at the slot that took the
      // template first, for instance "/0/Units/1".
      for (const auto& [name, pointer] : unitTemplatesUsed) {
        if (name == u.unitPrefab.name) {
          Fail(kStages, JoinPointer(unit, "unitPrefab"),
               "unit template " + Quote(name) + " is already the template of " + pointer);
        }
      }
      unitTemplatesUsed.emplace_back(u.unitPrefab.name, unit);
      // A boss counts as ranged only if its template has attackType 1. The result of FindUnit is
      // dereferenced without a test, which holds because RequireTemplate has just proved that the
      // unit template exists; keep that call above this line.
      const bool ranged = u.unitType == UnitType::Range ||
                          (u.unitType == UnitType::Boss && a.templates.FindUnit(u.unitPrefab.name)->attackType == 1);
      if (ranged) {
        RequireTemplate(a, TemplateKind::Projectile, u.projectilePrefab, kStages,
                        JoinPointer(unit, "projectilePrefab"));
        // The negated comparison also refuses a value that is not a number, which "attackRange <=
        // 0" would let through.
        if (!(u.attackRange > 0)) {
          Fail(kStages, JoinPointer(unit, "attackRange"), "a ranged kind needs a range above 0");
        }
        if (!(u.projectileSpeed > 0)) {
          Fail(kStages, JoinPointer(unit, "projectileSpeed"), "a ranged kind needs a missile speed above 0");
        }
      } else if (!u.projectilePrefab.empty()) {
        RequireTemplate(a, TemplateKind::Projectile, u.projectilePrefab, kStages,
                        JoinPointer(unit, "projectilePrefab"));
      }
    }
  }
}

// ---- templates.json

void CheckTemplates(const GameAssets& a) {
  const auto& t = a.templates;
  std::vector<std::pair<std::string, std::string>> seen;  // name, pointer
  // The lambda collects into one list shared by all its calls, so names must be unique across the
  // kinds and not just within one. Spawning code such as WaveManager::SpawnUnits passes a bare
  // name to Instantiate, without a kind that could tell two templates apart. If units and maps
  // both hold the same name, the failure points at the maps entry, as that list is added later.
  auto add = [&](const auto& list, const char* field) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string pointer = JoinPointer(P({field}), i);
      for (const auto& [name, other] : seen) {
        if (name == list[i].name) {
          Fail(kTemplates, JoinPointer(pointer, "name"), "template name " + Quote(name) + " is taken by " + other);
        }
      }
      seen.emplace_back(list[i].name, pointer);
    }
  };
  add(t.units, "units");
  add(t.bases, "bases");
  add(t.maps, "maps");
  add(t.projectiles, "projectiles");
  add(t.bloodSplatters, "bloodSplatters");
  add(t.explosions, "explosions");
  add(t.bloodEffects, "bloodEffects");
  // Covers bases that no age uses as well, and an empty deathExplosion is refused like an unknown
  // one.
  for (size_t i = 0; i < t.bases.size(); ++i) {
    RequireTemplate(a, TemplateKind::Explosion, t.bases[i].deathExplosion, kTemplates,
                    JoinPointer(JoinPointer(P({"bases"}), i), "deathExplosion"));
  }
}

// ---- waves.json

void CheckWaves(const GameAssets& a) {
  // WaveManager::InitWave reads wave 0 without a test, so an empty list has to be stopped here.
  if (a.waveConfig.empty()) Fail(kWaves, "", "needs at least one wave");
  for (size_t w = 0; w < a.waveConfig.size(); ++w) {
    const auto& groups = a.waveConfig[w].waves;
    for (size_t g = 0; g < groups.size(); ++g) {
      // The same waves serve every enemy age.
      for (size_t age = 0; age < a.stageConfig.size(); ++age) {
        const auto slots = a.stageConfig[age].Units.size();
        // A unitId must exist in the age with the fewest slots. With ages of 4 and 3 slots, unitId
        // 3 passes the first and fails at the second. WaveManager::SpawnUnits indexes Units with
        // it unchecked.
        if (static_cast<size_t>(groups[g].unitId) >= slots) {
          Fail(kWaves, P(w, {"waves", std::to_string(g), "unitId"}),
               "slot " + std::to_string(groups[g].unitId) + " does not exist in " + AgeLabel(a.stageConfig, age) +
                   ", which has " + std::to_string(slots) + " slots");
        }
      }
    }
  }
}

// ---- dailytasks.json, progress.json, sfx.json, cards.json, scene.json

void CheckDailyTasks(const GameAssets& a) {
  const auto& list = a.dailyTaskConfig.dailyTaskList;
  const int ages = static_cast<int>(a.stageConfig.size());
  // The count follows from the highest index the layout uses and not from the number of tasks in
  // use: one age uses 0 to 2 and 15 to 16, so it needs 17 entries, the unused ones between
  // included.
  const size_t needed = static_cast<size_t>(RequiredDailyTaskCount(ages));
  if (list.size() < needed) {
    Fail(kDailyTasks, P({"dailyTaskList"}),
         std::to_string(ages) + " ages need " + std::to_string(needed) +
             " tasks (3 per age from index 0, 2 per age from index 15), has " + std::to_string(list.size()));
  }
  for (size_t i = 0; i < list.size(); ++i) {
    // Applies to the whole list, including entries beyond the needed count.
    if (list[i].taskID != static_cast<int>(i)) {
      Fail(kDailyTasks, P({"dailyTaskList", std::to_string(i), "taskID"}),
           "must equal its index " + std::to_string(i) + ", is " + std::to_string(list[i].taskID));
    }
  }
}

void CheckProgress(const GameAssets& a) {
  const size_t ages = a.stageConfig.size();
  // The last age is p = ages - 1, whose cost stands at entry p + 1 = ages, so the list needs one
  // entry more than there are ages. Five ages need six entries.
  if (a.evolveCosts.size() < ages + 1) {
    Fail(kProgress, P({"evolveCosts"}),
         "needs ages + 1 = " + std::to_string(ages + 1) + " entries (evolving from age p costs entry p + 1), has " +
             std::to_string(a.evolveCosts.size()));
  }
  // Together with the loop below this keeps the count between the largest number of slots in an
  // age and the number of buttons. Both limits are inclusive.
  if (a.unitSlotCount > kMaxUnitSlots) {
    Fail(kProgress, P({"unitSlotCount"}),
         "at most " + std::to_string(kMaxUnitSlots) + " (the battle screen's unit buttons), is " +
             std::to_string(a.unitSlotCount));
  }
  for (size_t age = 0; age < ages; ++age) {
    if (a.stageConfig[age].Units.size() > static_cast<size_t>(a.unitSlotCount)) {
      Fail(kProgress, P({"unitSlotCount"}),
           "must cover the " + std::to_string(a.stageConfig[age].Units.size()) + " unit slots of " +
               AgeLabel(a.stageConfig, age) + ", is " + std::to_string(a.unitSlotCount));
    }
  }
}

void CheckSfx(const GameAssets& a) {
  const auto& s = a.soundConfig;
  // The lengths must match exactly, and are tested before the loops below turn positions into enum
  // values.
  if (s.HitSfxContainers.size() != static_cast<size_t>(kAttackSfxCount)) {
    Fail(kSfx, P({"HitSfxContainers"}),
         "needs exactly " + std::to_string(kAttackSfxCount) + " entries (one per AttackSfx value), has " +
             std::to_string(s.HitSfxContainers.size()));
  }
  if (s.ImpactSfxContainers.size() != static_cast<size_t>(kImpactSfxCount)) {
    Fail(kSfx, P({"ImpactSfxContainers"}),
         "needs exactly " + std::to_string(kImpactSfxCount) + " entries (ImpactSfx values 0 to 7), has " +
             std::to_string(s.ImpactSfxContainers.size()));
  }
  // Positions are what the game reads; a label that differs from its position is a slip.
  for (size_t i = 0; i < s.HitSfxContainers.size(); ++i) {
    if (static_cast<size_t>(s.HitSfxContainers[i].AttackSfx) != i) {
      Fail(kSfx, P({"HitSfxContainers", std::to_string(i), "AttackSfx"}),
           "entry " + std::to_string(i) + " is the family of " + Quote(EnumName(static_cast<AttackSfx>(i))) +
               ", labelled " + Quote(EnumName(s.HitSfxContainers[i].AttackSfx)));
    }
  }
  for (size_t i = 0; i < s.ImpactSfxContainers.size(); ++i) {
    const auto expected = static_cast<ImpactSfx>(i);
    // An ImpactSfx value without a name is skipped, because its entry has no label to be held
    // against. An entry for a named value must carry that value at its own position.
    if (!EnumName(expected).empty() && s.ImpactSfxContainers[i].ImpactSfx != expected) {
      Fail(kSfx, P({"ImpactSfxContainers", std::to_string(i), "ImpactSfx"}),
           "entry " + std::to_string(i) + " is the family of " + Quote(EnumName(expected)) + ", labelled " +
               Quote(EnumName(s.ImpactSfxContainers[i].ImpactSfx)));
    }
  }
}

void CheckCards(const GameAssets& a) {
  // A random draw from an empty list would have no valid index to return.
  if (a.cardData.empty()) Fail(kCards, "", "needs at least one card (draws pick one at random)");
  for (size_t i = 0; i < a.cardData.size(); ++i) {
    // Moving a card in the file therefore means renumbering it, and its stored keys then follow
    // the new index.
    if (a.cardData[i].cardID != static_cast<int>(i)) {
      Fail(kCards, P(i, {"cardID"}),
           "must equal its index " + std::to_string(i) + " (the card's stored keys use the index), is " +
               std::to_string(a.cardData[i].cardID));
    }
  }
}

void CheckScene(const GameAssets& a) {
  // Also refuses an empty name, so the pool manager's blood effect cannot be left out.
  RequireTemplate(a, TemplateKind::BloodEffect, a.scene.poolManager.bloodVfxPrefab, kScene,
                  P({"PoolManager", "bloodVfxPrefab"}));
}

std::string WorldUnits(float value) {
  // Rounds to hundredths, then strips the zeros that to_string pads with: 12.5 becomes "12.500000"
  // and then "12.5".
  std::string text = std::to_string(std::round(value * 100) / 100);
  // The decimal point stops the search, so zeros before it survive: "100.000000" becomes "100."
  // here and "100" after the next line.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

// The battle is fought on the line between the two bases' spawn points: the bases stand just
// outside the camera's view, level with it, the enemy's mirrored. A framing too narrow for the
// bases' spawn points to face each other, or a map boundary box across that line, leaves the
// units no way to each other or to the other base, and a battle that can never end.
void CheckLane(const GameAssets& a) {
  const CameraFraming& camera = a.scene.camera;
  const float halfWidth = camera.HalfWidth();
  float reach = 0;  // how far inwards the furthest spawn point lies from its base
  // These start values only count while no base has been found. The first base replaces them, as
  // otherwise spawn heights that are all above or all below 0 would wrongly be stretched to
  // include 0.
  float lowest = 0, highest = 0;
  bool any = false;
  for (const StageConfig& age : a.stageConfig) {
    const BaseTemplate* base = a.templates.FindBase(age.BasePrefab.name);
    // An age whose base is not found adds nothing to the lane.
    if (!base) continue;
    // The furthest spawn point of any age is kept, because it leaves the shortest lane.
    reach = any ? std::max(reach, base->spawnPoint.x) : base->spawnPoint.x;
    lowest = any ? std::min(lowest, base->spawnPoint.y) : base->spawnPoint.y;
    highest = any ? std::max(highest, base->spawnPoint.y) : base->spawnPoint.y;
    any = true;
  }
  if (!any) return;
  // The bases stand kBaseOutsideView beyond each edge of the view, and units start reach inwards
  // from there. With the camera at x 0, a half width of 10, an assumed kBaseOutsideView of 1 and a
  // reach of 3, the lane runs from -8 to 8; a reach of 11 brings both ends to 0 and fails.
  const float left = camera.position.x - halfWidth - kBaseOutsideView + reach;
  const float right = camera.position.x + halfWidth + kBaseOutsideView - reach;
  // Ends that meet in one point count as no lane too.
  if (!(left < right)) {
    Fail(kScene, P({"camera", "orthographicSize"}),
         "leaves no lane between the bases: the view is " + WorldUnits(2 * halfWidth) + " world units wide at " +
             WorldUnits(camera.aspect.x) + ":" + WorldUnits(camera.aspect.y) + ", and units start " +
             WorldUnits(reach) +
             " world units inside each base (the bases' spawnPoint), so the two sides start past each other");
  }
  // Spawn heights are relative to the camera. Bases with different spawn heights turn the lane
  // from a line into a band, and a box anywhere in that band counts.
  const float bottom = camera.position.y + lowest;
  const float top = camera.position.y + highest;
  for (size_t m = 0; m < a.templates.maps.size(); ++m) {
    const MapTemplate& map = a.templates.maps[m];
    const bool used = std::any_of(a.stageConfig.begin(), a.stageConfig.end(),
                                  [&](const StageConfig& age) { return age.MapPrefab.name == map.name; });
    // A map that no age names may have its boxes anywhere, since no battle is fought on it.
    if (!used) continue;
    for (size_t b = 0; b < map.bounds.size(); ++b) {
      const BoundBox& box = map.bounds[b];
      // A box that only touches an end of the lane is let through here, while below, touching its
      // height is enough to block it. With the lane at y 0, a box centred at y 2 and 4 high
      // reaches down to exactly 0 and counts as across.
      const bool acrossX = box.position.x - box.size.x / 2 < right && box.position.x + box.size.x / 2 > left;
      const bool acrossY = box.position.y - box.size.y / 2 <= top && box.position.y + box.size.y / 2 >= bottom;
      if (acrossX && acrossY) {
        Fail(kTemplates, JoinPointer(JoinPointer(JoinPointer("/maps", m), "bounds"), b),
             "the boundary box stands across the lane between the bases (x " + WorldUnits(left) + " to " +
                 WorldUnits(right) + ", y " + WorldUnits(bottom) + (top > bottom ? " to " + WorldUnits(top) : "") +
                 "): no unit could pass it");
      }
    }
  }
}

}  // namespace

void CheckPhysicsLayers(const PhysicsLayersConfig& physics) {
  // The emptiness test has to come first, as it guards the read of layer 0.
  if (physics.layers.empty() || physics.layers[0] != "Default") {
    Fail(kPhysics, P({"layers"}), "layer 0 must be \"Default\" (objects start on it)");
  }
  for (const char* name :
       {"Warrior", "Enemy", "Base_Warrior", "Base_Enemy", "Projectile_Warrior", "Projectile_Enemy"}) {
    // Only the presence of these layers matters; apart from layer 0, their order in the file is
    // free.
    if (LayerIndex(physics, name) < 0) {
      Fail(kPhysics, P({"layers"}), "missing layer " + Quote(name) + " (the game puts objects on it by name)");
    }
  }
}

int RequiredDailyTaskCount(int ages) {
  // Without ages there is no last age to ask about, and ages - 1 would be negative.
  if (ages <= 0) return 0;
  int highest = 0;
  // Looks only at the last age, relying on each kind's index growing with the age. The highest
  // index plus one is the length: with five ages the last task stands at 24, so 25 entries are
  // needed.
  for (DailyTaskKind kind : kDailyTaskChain) highest = std::max(highest, DailyTaskIndex(ages - 1, kind));
  return highest + 1;
}

// CheckStages runs before the checks that count ages or slots, so those can take the number of
// ages to be between 1 and kMaxAges. CheckLane comes last, once the ages' base and map names are
// known to resolve. A check that fails throws, so one run reports one problem.
void CheckConventions(const GameAssets& a) {
  CheckTemplates(a);
  CheckStages(a);
  CheckGame(a);
  CheckWaves(a);
  CheckDailyTasks(a);
  CheckProgress(a);
  CheckSfx(a);
  CheckCards(a);
  CheckScene(a);
  CheckLane(a);
}

}  // namespace assetio
