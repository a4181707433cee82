/*
 * Fills the asset structs from parsed JSON and refuses values that are wrong on their own. Apart
 * from the LayerPair reader, a Read opens an ObjectReader on its node, pulls members by name,
 * checks some of them and calls End last. Nested structs and lists come back through the same set
 * of Read overloads, which Get finds through the Node argument, so a new reader must live in this
 * namespace. The helpers hand back the Node they read, so that a later check can fail at that very
 * value. A failure throws, which leaves the target struct partly filled.
 */
#include "config/AssetReadFunctions.h"

namespace assetio {

namespace {

// Stores the value first and checks it afterwards, so a refused number is already in `out` when
// the exception leaves. Zero fails as well as negatives; the returned node lets a caller add
// checks of its own.
Node GetPositive(ObjectReader& o, std::string_view name, float& out) {
  Node node = o.Get(name, out);
  RequirePositive(node, out);
  return node;
}

// The int reader refuses negatives before this check runs, so a minimum of 0 adds nothing and a
// minimum of 1 shuts out just the zero.
Node GetAtLeast(ObjectReader& o, std::string_view name, int& out, int minimum) {
  Node node = o.Get(name, out);
  RequireAtLeast(node, out, minimum);
  return node;
}

// A count of things the game makes (units, particles, effects): from `minimum` to kMaxCount.
Node GetCount(ObjectReader& o, std::string_view name, int& out, int minimum) {
  // Both bounds are inclusive: with a minimum of 1 and kMaxCount at 256, the values 1 and 256
  // pass, while 0 and 257 fail with the bound they broke.
  Node node = GetAtLeast(o, name, out, minimum);
  RequireAtMost(node, out, kMaxCount);
  return node;
}

// The vector reader clears `out` and caps the array at kMaxListEntries, so a list that passes here
// holds 1 to 256 entries. The failure points at the array itself, since an empty one has no
// element to name.
template <class T>
Node GetNotEmpty(ObjectReader& o, std::string_view name, std::vector<T>& out) {
  Node node = o.Get(name, out);
  if (out.empty()) node.Fail("must hold at least one entry");
  return node;
}

// An attack type as the unit templates write it.
int ReadAttackType(const Node& node) {
  // The match is exact, so "melee" in lower case fails. The returned numbers are what UnitTemplate
  // keeps in attackType; Fail does not return, which is why no value follows it.
  std::string name;
  Read(node, name);
  if (name == "MELEE") return 0;
  if (name == "RANGE") return 1;
  node.Fail("unknown attack type \"" + name + "\" (known: MELEE, RANGE)");
}

}  // namespace

void Read(const Node& node, CoinValuePackage& out) {
  ObjectReader o(node, "CoinValuePackage");
  o.Get("coinValue", out.coinValue);
  // End compares the members of the object with the names asked for so far, so it has to follow
  // the last Get. Called earlier, it would refuse members that are still to be read.
  o.End();
}

void Read(const Node& node, GameConfig& out) {
  ObjectReader o(node, "GameConfig");
  // Get picks the Read overload from the type of the field. Changing a field's type in the struct
  // therefore changes which JSON form is accepted here, without any edit to this line.
  o.Get("warriorMask", out.warriorMask);
  o.Get("enemyMask", out.enemyMask);
  o.Get("baseMask", out.baseMask);
  o.Get("baseWarriorMask", out.baseWarriorMask);
  o.Get("baseEnemyMask", out.baseEnemyMask);
  o.Get("baseWarriorTag", out.baseWarriorTag);
  o.Get("baseEnemyTag", out.baseEnemyTag);
  o.Get("playerStageDataTag", out.playerStageDataTag);
  o.Get("enemyStageDataTag", out.enemyStageDataTag);
  o.Get("foodProduceStageDataTag", out.foodProduceStageDataTag);
  o.Get("baseHPStageDataTag", out.baseHPStageDataTag);
  o.Get("unlockUnitDataTag", out.unlockUnitDataTag);
  o.Get("coinCacheTag", out.coinCacheTag);
  o.Get("gemTag", out.gemTag);
  GetPositive(o, "levelStepAttack", out.levelStepAttack);
  GetPositive(o, "projectileLifeTime", out.projectileLifeTime);
  o.Get("bloodPlatterPrefab", out.bloodPlatterPrefab);
  o.Get("cannonExplosionPrefab", out.cannonExplosionPrefab);
  o.Get("shopCoinValue", out.shopCoinValue);
  o.End();
}

void Read(const Node& node, PlayerBaseHealth& out) {
  ObjectReader o(node, "PlayerBaseHealth");
  // A health of 0 is refused here, at the value itself, and so is a negative one.
  GetPositive(o, "baseHealth", out.baseHealth);
  o.Get("priceUpgrade", out.priceUpgrade);
  o.End();
}

void Read(const Node& node, UnitData& out) {
  ObjectReader o(node, "UnitData");
  o.Get("priceUpgrade", out.priceUpgrade);
  o.Get("foodGenerator", out.foodGenerator);
  o.Get("coinEarn", out.coinEarn);
  o.End();
}

void Read(const Node& node, UnitConfig& out) {
  ObjectReader o(node, "UnitConfig");
  o.Get("unitName", out.unitName);
  o.Get("unitID", out.unitID);
  o.Get("unitType", out.unitType);
  o.Get("projectilePrefab", out.projectilePrefab);
  // This member and attackRange get no check beyond the one their type brings, whereas the speed,
  // damage, health and duration below must be above 0.
  o.Get("projectileSpeed", out.projectileSpeed);
  GetPositive(o, "moveSpeed", out.moveSpeed);
  GetPositive(o, "damage", out.damage);
  GetPositive(o, "hP", out.hP);
  o.Get("attackRange", out.attackRange);
  GetPositive(o, "attackDuration", out.attackDuration);
  o.Get("attackSfx", out.attackSfx);
  o.Get("impactSfx", out.impactSfx);
  o.Get("unitPrefab", out.unitPrefab);
  o.End();
}

void Read(const Node& node, StageConfig& out) {
  ObjectReader o(node, "StageConfig");
  // GetText refuses "" for the name; TimeText and Description have no such check.
  GetText(o, "Name", out.Name);
  o.Get("TimeText", out.TimeText);
  o.Get("Description", out.Description);
  o.Get("Icon", out.Icon);
  o.Get("Units", out.Units);
  o.Get("unitIcons", out.unitIcons);
  o.Get("PlayerUnitColor", out.PlayerUnitColor);
  o.Get("EnemyUnitColor", out.EnemyUnitColor);
  o.Get("EnemyWeaponColor", out.EnemyWeaponColor);
  o.Get("MapPrefab", out.MapPrefab);
  o.Get("BasePrefab", out.BasePrefab);
  GetPositive(o, "enemyBaseHealth", out.enemyBaseHealth);
  // Needs at least one entry, while unitData below is read with no minimum.
  GetNotEmpty(o, "playerBaseHealth", out.playerBaseHealth);
  o.Get("unitData", out.unitData);
  o.Get("earnCoinDamageToTower", out.earnCoinDamageToTower);
  o.End();
}

void Read(const Node& node, WaveData& out) {
  ObjectReader o(node, "WaveData");
  o.Get("spawnTime", out.spawnTime);
  // A wave of 0 is refused, and 256 is the largest quantity one wave can ask for.
  GetCount(o, "quantity", out.quantity, 1);
  o.Get("unitId", out.unitId);
  o.End();
}

void Read(const Node& node, WavesConfig& out) {
  ObjectReader o(node, "WavesConfig");
  // An empty list of waves fails, but no minimum is asked of waveIndicatorTimes.
  GetNotEmpty(o, "waves", out.waves);
  o.Get("waveIndicatorTimes", out.waveIndicatorTimes);
  o.End();
}

void Read(const Node& node, FoodProduce& out) {
  ObjectReader o(node, "FoodProduce");
  GetPositive(o, "produceRate", out.produceRate);
  o.Get("priceUpgrade", out.priceUpgrade);
  o.End();
}

void Read(const Node& node, FoodProduceConfig& out) {
  ObjectReader o(node, "FoodProduceConfig");
  GetNotEmpty(o, "foodProduceLevel", out.foodProduceLevel);
  o.End();
}

void Read(const Node& node, CardDataConfig& out) {
  ObjectReader o(node, "CardDataConfig");
  o.Get("cardID", out.cardID);
  GetText(o, "cardName", out.cardName);
  o.Get("cardDescription", out.cardDescription);
  o.Get("cardIcon", out.cardIcon);
  o.Get("cardRarity", out.cardRarity);
  o.Get("statType", out.statType);
  // The node of the list is kept so that the loop can point at a single factor: a 0 in third place
  // is reported at ".../upgradeFactorDataList/2". Reading the list has already proved it an array
  // with as many elements as the vector, which keeps Element(i) in range.
  Node factors = GetNotEmpty(o, "upgradeFactorDataList", out.upgradeFactorDataList);
  for (size_t i = 0; i < out.upgradeFactorDataList.size(); ++i) {
    RequirePositive(factors.Element(i), out.upgradeFactorDataList[i]);
  }
  o.End();
}

void Read(const Node& node, DailyTaskItem& out) {
  ObjectReader o(node, "DailyTaskItem");
  o.Get("taskID", out.taskID);
  GetText(o, "taskName", out.taskName);
  o.Get("taskTotal", out.taskTotal);
  o.Get("reward", out.reward);
  o.End();
}

void Read(const Node& node, DailyTaskConfig& out) {
  ObjectReader o(node, "DailyTaskConfig");
  // No minimum is asked for here, unlike the lists read with GetNotEmpty.
  o.Get("dailyTaskList", out.dailyTaskList);
  o.End();
}

void Read(const Node& node, HitSfxContainer& out) {
  ObjectReader o(node, "HitSfxContainer");
  o.Get("AttackSfx", out.AttackSfx);
  o.Get("Volume", out.Volume);
  // At least one clip is required, so code that picks from this list has something to pick.
  GetNotEmpty(o, "Clips", out.Clips);
  o.End();
}

void Read(const Node& node, ImpactSfxContainer& out) {
  ObjectReader o(node, "ImpactSfxContainer");
  o.Get("ImpactSfx", out.ImpactSfx);
  o.Get("Volume", out.Volume);
  GetNotEmpty(o, "Clips", out.Clips);
  o.End();
}

void Read(const Node& node, SfxConfig& out) {
  ObjectReader o(node, "SfxConfig");
  o.Get("BattleSfxMasterVolume", out.BattleSfxMasterVolume);
  o.Get("HitSfxContainers", out.HitSfxContainers);
  o.Get("ImpactSfxContainers", out.ImpactSfxContainers);
  // This list, CoinDrop and CoinCollected must each hold an entry; the two container lists above
  // are read without a minimum.
  GetNotEmpty(o, "BaseDestroyedClips", out.BaseDestroyedClips);
  o.Get("StartBattle", out.StartBattle);
  o.Get("WinBattle", out.WinBattle);
  o.Get("Evolve", out.Evolve);
  o.Get("BeveledButtonDown", out.BeveledButtonDown);
  o.Get("BeveledButtonUp", out.BeveledButtonUp);
  o.Get("TabButtonDown", out.TabButtonDown);
  o.Get("TabButtonUp", out.TabButtonUp);
  o.Get("CoinSpawn", out.CoinSpawn);
  o.Get("CoinFly", out.CoinFly);
  GetNotEmpty(o, "CoinDrop", out.CoinDrop);
  GetNotEmpty(o, "CoinCollected", out.CoinCollected);
  o.Get("CardUpgrade", out.CardUpgrade);
  o.Get("CardSummon", out.CardSummon);
  o.End();
}

void Read(const Node& node, IconConfig& out) {
  ObjectReader o(node, "IconConfig");
  // Get makes a member required, so leaving out an icon fails even though no further check
  // follows.
  o.Get("healthIcon", out.healthIcon);
  o.Get("damageIcon", out.damageIcon);
  o.Get("foodIcon", out.foodIcon);
  o.End();
}

void Read(const Node& node, ColorConfig& out) {
  ObjectReader o(node, "ColorConfig");
  o.Get("ButtonActive", out.ButtonActive);
  o.Get("UiBackground", out.UiBackground);
  o.Get("UiBackgroundHighlight", out.UiBackgroundHighlight);
  o.End();
}

void Read(const Node& node, UIColorConfigs& out) {
  ObjectReader o(node, "UIColorConfigs");
  o.Get("bottomTabItemColor", out.bottomTabItemColor);
  o.Get("upgradeButtonColor", out.upgradeButtonColor);
  o.End();
}

void Read(const Node& node, CoinSpriteConfig& out) {
  ObjectReader o(node, "CoinSpriteConfig");
  o.Get("WorldCoin", out.WorldCoin);
  o.Get("Coin", out.Coin);
  o.Get("CoinS", out.CoinS);
  o.Get("CoinM", out.CoinM);
  o.Get("CoinL", out.CoinL);
  o.Get("CoinXL", out.CoinXL);
  o.Get("CoinXXL", out.CoinXXL);
  o.Get("Food", out.Food);
  o.End();
}

// Works only with a context whose `layers` is set, as PhysicsLayersConfig arranges; without it
// ReadLayer refuses every name.
void Read(const Node& node, LayerPair& out) {
  const auto& j = node.json();
  if (!j.is_array() || j.size() != 2) node.Fail("expected a pair of layer names, found " + Describe(j));
  // ReadLayer is called just for its failure and the index it returns is dropped. Both names are
  // checked before `out` is touched.
  ReadLayer(node.Element(0));
  ReadLayer(node.Element(1));
  Read(node.Element(0), out.a);
  Read(node.Element(1), out.b);
}

void Read(const Node& node, PhysicsLayersConfig& out) {
  ObjectReader o(node, "PhysicsLayersConfig");
  // The layers must be read before the collisions, because the pairs are checked against this
  // list.
  Node layers = o.Get("layers", out.layers);
  // ReadLayer turns a name into its position in this list, so the length of the list bounds the
  // indices it can give.
  if (out.layers.size() > static_cast<size_t>(engine::kMaxLayers)) {
    layers.Fail("at most " + std::to_string(engine::kMaxLayers) + " layers");
  }
  for (size_t i = 0; i < out.layers.size(); ++i) {
    RequireNotEmpty(layers.Element(i), out.layers[i]);
    // Each name is compared with the ones before it, so the later of two equal names is reported.
    // With a repeated name, ReadLayer would stop at the first and the second position could not be
    // reached by name.
    for (size_t k = 0; k < i; ++k) {
      if (out.layers[k] == out.layers[i]) layers.Element(i).Fail("layer \"" + out.layers[i] + "\" is named twice");
    }
  }
  // The pairs name layers of the list just read.
  ReadContext context = node.context();
  // The node's own context is const and may carry no layers, so a copy gets them. It points into
  // `out`, and the nodes below point at the copy: neither the list nor the copy may change or go
  // away while the pairs are read.
  context.layers = &out.layers;
  // Member is used instead of Get, since Get would read the pairs with the old context. It also
  // marks "collisions" as read, which End relies on; the node is then rebuilt on the same value
  // and pointer.
  Node collisions(o.Member("collisions").json(), context, JoinPointer(node.pointer(), "collisions"));
  // Every pair of distinct layers, and each layer with itself, may be listed once.
  constexpr size_t kLayerPairs = static_cast<size_t>(engine::kMaxLayers) * (engine::kMaxLayers + 1) / 2;
  // Pairs are appended one by one, so old ones have to go first. The limit replaces the default of
  // Elements: for n layers it is n * (n + 1) / 2, so 4 layers would give 10, being 6 distinct
  // pairs and 4 of a layer with itself.
  out.collisions.clear();
  for (const Node& pair : collisions.Elements(kLayerPairs)) Read(pair, out.collisions.emplace_back());
  o.End();
}

void Read(const Node& node, UnitTemplate& out) {
  ObjectReader o(node, "UnitTemplate");
  GetText(o, "name", out.name);
  GetPositive(o, "trackingDistance", out.trackingDistance);
  GetPositive(o, "attackDistance", out.attackDistance);
  o.Get("fireTrigger", out.fireTrigger);
  o.Get("attackTimer", out.attackTimer);
  // The file holds a word and the struct a number, so the member is fetched as a node and
  // translated instead of being read straight into the field.
  out.attackType = ReadAttackType(o.Member("attackType"));
  GetPositive(o, "colliderRadius", out.colliderRadius);
  o.Get("colliderOffset", out.colliderOffset);
  o.Get("firePos", out.firePos);
  o.Get("hpBarOffset", out.hpBarOffset);
  o.Get("bodySprite", out.bodySprite);
  o.Get("headSprite", out.headSprite);
  o.Get("weaponSprite", out.weaponSprite);
  GetPositive(o, "scale", out.scale);
  o.End();
}

void Read(const Node& node, BaseTemplate& out) {
  ObjectReader o(node, "BaseTemplate");
  GetText(o, "name", out.name);
  o.Get("sprite", out.sprite);
  o.Get("viewOffset", out.viewOffset);
  o.Get("viewSize", out.viewSize);
  o.Get("colliderOffset", out.colliderOffset);
  Node size = o.Get("colliderSize", out.colliderSize);
  // Both sides must be above 0, so [2, 0] fails although each number is within the world extent.
  // The node of the whole size is reported, not the single side.
  if (!(out.colliderSize.x > 0 && out.colliderSize.y > 0)) size.Fail("a collider box has a positive size");
  o.Get("spawnPoint", out.spawnPoint);
  o.Get("explosionPos", out.explosionPos);
  o.Get("hpBarOffset", out.hpBarOffset);
  o.Get("deathExplosion", out.deathExplosion);
  o.End();
}

void Read(const Node& node, BoundBox& out) {
  ObjectReader o(node, "BoundBox");
  o.Get("position", out.position);
  Node size = o.Get("size", out.size);
  // A width or height of 0 is refused too, which the vector reader alone would let through.
  if (!(out.size.x > 0 && out.size.y > 0)) size.Fail("a boundary box has a positive size");
  o.End();
}

void Read(const Node& node, MapTemplate& out) {
  ObjectReader o(node, "MapTemplate");
  GetText(o, "name", out.name);
  o.Get("background", out.background);
  o.Get("backgroundSize", out.backgroundSize);
  // Stored as an index, so the context must already hold the layer names when maps are read.
  out.boundLayer = ReadLayer(o.Member("boundLayer"));
  GetNotEmpty(o, "bounds", out.bounds);
  o.End();
}

void Read(const Node& node, ProjectileTemplate& out) {
  ObjectReader o(node, "ProjectileTemplate");
  GetText(o, "name", out.name);
  o.Get("isArrow", out.isArrow);
  o.Get("genExplosion", out.genExplosion);
  GetPositive(o, "colliderRadius", out.colliderRadius);
  // Resolved through the context like a map's boundLayer; the stored index is a position in that
  // list and shifts if the list is reordered.
  out.layer = ReadLayer(o.Member("layer"));
  o.Get("sprite", out.sprite);
  GetPositive(o, "scale", out.scale);
  o.End();
}

void Read(const Node& node, BloodSplatterTemplate& out) {
  ObjectReader o(node, "BloodSplatterTemplate");
  GetText(o, "name", out.name);
  o.Get("sprite", out.sprite);
  GetPositive(o, "scale", out.scale);
  o.End();
}

void Read(const Node& node, ExplosionTemplate& out) {
  ObjectReader o(node, "ExplosionTemplate");
  GetText(o, "name", out.name);
  o.Get("sprite", out.sprite);
  GetPositive(o, "scale", out.scale);
  // 0 is allowed and means no particles, yet particleLifetime must still be above 0.
  GetCount(o, "particleCount", out.particleCount, 0);
  o.Get("particleSpeed", out.particleSpeed);
  GetPositive(o, "particleLifetime", out.particleLifetime);
  o.Get("color", out.color);
  o.End();
}

void Read(const Node& node, BloodEffectTemplate& out) {
  ObjectReader o(node, "BloodEffectTemplate");
  GetText(o, "name", out.name);
  GetPositive(o, "destroyTime", out.destroyTime);
  GetCount(o, "particleCount", out.particleCount, 0);
  o.Get("particleSpeed", out.particleSpeed);
  GetPositive(o, "particleLifetime", out.particleLifetime);
  o.Get("color", out.color);
  o.End();
}

void Read(const Node& node, TemplatesConfig& out) {
  ObjectReader o(node, "TemplatesConfig");
  // The lists of templates are read without a minimum; what one entry may hold is decided by the
  // reader of its type.
  o.Get("units", out.units);
  o.Get("bases", out.bases);
  o.Get("maps", out.maps);
  o.Get("projectiles", out.projectiles);
  o.Get("bloodSplatters", out.bloodSplatters);
  o.Get("explosions", out.explosions);
  o.Get("bloodEffects", out.bloodEffects);
  o.End();
}

void Read(const Node& node, CameraFraming& out) {
  ObjectReader o(node, "CameraFraming");
  GetPositive(o, "orthographicSize", out.orthographicSize);
  Node aspect = o.Get("aspect", out.aspect);
  // Both parts must be above 0: [16, 9] passes, while [16, 0] fails before anything can divide by
  // the zero.
  if (!(out.aspect.x > 0 && out.aspect.y > 0)) aspect.Fail("an aspect ratio is positive");
  o.Get("position", out.position);
  o.End();
}

void Read(const Node& node, PoolSettings& out) {
  // This text appears in messages only. It is the member name used in the scene file, not the name
  // of the C++ type.
  ObjectReader o(node, "PoolManager");
  GetCount(o, "initAmount", out.initAmount, 0);
  o.Get("bloodVfxPrefab", out.bloodVfxPrefab);
  // Unlike initAmount, which may be 0, this needs at least 1; both stop at 256.
  GetCount(o, "maxUnitsPerSide", out.maxUnitsPerSide, 1);
  o.End();
}

void Read(const Node& node, FreeAdsTimerSettings& out) {
  ObjectReader o(node, "FreeAdsTimer");
  GetCount(o, "DefaultFreeAds", out.DefaultFreeAds, 0);
  o.Get("SimpleHourFormat", out.SimpleHourFormat);
  o.End();
}

void Read(const Node& node, SceneConfig& out) {
  ObjectReader o(node, "SceneConfig");
  o.Get("camera", out.camera);
  // Lookup is case-sensitive: the file writes "PoolManager" and "FreeAdsTimer" with a capital,
  // although the fields start in lower case.
  o.Get("PoolManager", out.poolManager);
  o.Get("FreeAdsTimer", out.freeAdsTimer);
  o.End();
}

void Read(const Node& node, ProgressValues& out) {
  ObjectReader o(node, "progress values");
  // The list may be empty and its costs may be 0, but a negative cost fails in the int reader.
  o.Get("evolveCosts", out.evolveCosts);
  // Has a lower bound only: it does not go through GetCount, so kMaxCount does not apply.
  GetAtLeast(o, "unitSlotCount", out.unitSlotCount, 1);
  o.End();
}

}  // namespace assetio
