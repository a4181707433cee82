/*
 * Lends out blood effects from a queue of idle ones and keeps lists of what the current battle has
 * put on the field. A parked effect is inactive under poolParent; GetBloodVfx takes the front one
 * out of the queue, and RemoveBloodVfx parks it again at the back. The lists hold references that
 * turn null when their object is destroyed elsewhere, so the code tests or prunes them before use.
 */
#include "battle/PoolManager.h"

#include <algorithm>

#include "battle/Effects.h"
#include "battle/TowerController.h"
#include "battle/UnitController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleSystem2D.h"

void PoolManager::InitPool() {
  warriorList.clear();
  enemyList.clear();
  towerList.clear();
  bloodVfxPools.clear();
  for (int i = 0; i < initAmount; ++i) {
    engine::GameObject* effect = MakeBloodVfx();
    // A short or empty pool is no obstacle later, as GetBloodVfx makes an effect when none is
    // idle.
    if (!effect) return;
    Park(*effect);
    bloodVfxPools.emplace_back(effect);
  }
}

void PoolManager::Park(engine::GameObject& effect) {
  effect.transform().SetParent(poolParent, false);
  effect.transform().SetLocalPosition({0, 0, 0});
  effect.transform().SetLocalRotation(engine::Quat::Identity());
  effect.transform().SetLocalScale(engine::Vec3::One());
  effect.SetActive(false);
}

engine::GameObject* PoolManager::GetBloodVfx() {
  // Drops references to effects destroyed while parked, so that the front one can be dereferenced
  // below.
  std::erase_if(bloodVfxPools, [](const engine::Ref<engine::GameObject>& e) { return !e; });
  if (!bloodVfxPools.empty()) {
    engine::GameObject& effect = *bloodVfxPools.front();
    bloodVfxPools.erase(bloodVfxPools.begin());
    effect.transform().SetParent(nullptr);
    effect.SetActive(true);
    if (auto* particles = effect.GetComponent<engine::ParticleSystem2D>()) particles->Play();
    return &effect;
  }
  // None idle: a new one, which plays on its own as it wakes and joins the pool when returned.
  engine::GameObject* effect = MakeBloodVfx();
  if (!effect) return nullptr;
  effect->transform().SetLocalRotation(engine::Quat::Identity());
  effect->transform().SetLocalScale(engine::Vec3::One());
  return effect;
}

engine::GameObject* PoolManager::MakeBloodVfx() {
  engine::GameObject* effect = scene().Instantiate(bloodVfxPrefab, {0, 0, 0});
  // The timer is null both when Instantiate fails and when the prefab has no AutoDestroy; the pool
  // is set in neither case.
  if (AutoDestroy* timer = effect ? effect->GetComponent<AutoDestroy>() : nullptr) timer->pool = this;
  return effect;
}

void PoolManager::RemoveBloodVfx(engine::GameObject& bloodVfx) {
  Park(bloodVfx);
  bloodVfxPools.emplace_back(&bloodVfx);
}

// Counts list entries against the limit and never goes below 0: with a limit of 50, 48 entries
// leave room for 2 and 53 leave 0, not -3.
int PoolManager::RoomFor(bool warriors) const {
  const auto& list = warriors ? warriorList : enemyList;
  return std::max(0, maxUnitsPerSide - static_cast<int>(list.size()));
}

// References that have gone null leave in the same pass, so they stop taking up places that
// RoomFor counts.
void PoolManager::Unregister(const UnitController& unit) {
  auto& list = unit.currentUnitType == BaseController::UNIT_TYPE::ENEMY ? enemyList : warriorList;
  std::erase_if(list, [&](const engine::Ref<UnitController>& ref) { return !ref || ref.get() == &unit; });
}

engine::GameObject* PoolManager::SpawnEffect(const std::string& prefab, const engine::Vec3& at) {
  // Effects that removed themselves are pruned at each spawn, which keeps the list from growing
  // throughout a long battle.
  std::erase_if(effectList, [](const engine::Ref<engine::GameObject>& effect) { return !effect.get(); });
  engine::GameObject* effect = scene().Instantiate(prefab, at);
  if (effect) effectList.emplace_back(effect);
  return effect;
}

// Blood effects are in none of these lists, so the idle pool survives for the next battle.
void PoolManager::ClearScene() {
  auto destroyAll = [this](auto& list) {
    for (auto& ref : list) {
      if (auto* item = ref.get()) scene().Destroy(item->gameObject());
    }
    list.clear();
  };
  destroyAll(warriorList);
  destroyAll(enemyList);
  destroyAll(towerList);
  for (auto& effect : effectList) {
    if (engine::GameObject* object = effect.get()) scene().Destroy(*object);
  }
  effectList.clear();
  if (engine::GameObject* map = mapObj.get()) scene().Destroy(*map);
  mapObj.reset();
}
