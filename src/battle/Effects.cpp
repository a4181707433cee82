#include "battle/Effects.h"

#include "battle/GameManager.h"
#include "battle/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

void AutoDestroy::Update() {
  timer += time().deltaTime();
  if (timer < destroyTime) return;
  // Parking the effect deactivates it, which ends its updates until it is taken again.
  GameManager::instance->poolManager->RemoveBloodVfx(gameObject());
}

void DestroyVfx::Awake() { scene().Destroy(gameObject(), kLifetime); }
