/*
 * Flies a dropped coin along its arc, hides it on arrival and lets the pulse of the battle's
 * counter trigger the count. Landing and dropping share one settled flag, so whichever comes first
 * decides whether the coin counts, and later calls do nothing.
 */
#include "ui/FlyingCoin.h"

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "progress/DataManager.h"
#include "ui/AudioManager.h"
#include "ui/BattleView.h"
#include "ui/UIManager.h"

void FlyingCoin::StartFly(const std::vector<engine::Vec3>& arcPoint, int coinValue, float delayGetCoin) {
  engine::TweenSystem& tweens = *scene().GetSystem<engine::TweenSystem>();
  engine::PathOptions path;
  path.local = true;
  path.resolution = 10;
  tweens.Path(transform(), arcPoint, kFlightSeconds, path)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delayGetCoin)
      .OnComplete([this] { gameObject().SetActive(false); });

  value_ = coinValue;
  BattleView& battle = *context->screens.battleView;
  if (!battle.coinImage) return;
  engine::Transform& counter = *battle.coinImage;
  // The coin may be landed early or dropped, and so destroyed, before the pulse ends; the callback
  // therefore asks this handle instead of using `this`.
  engine::Ref<FlyingCoin> coin(this);
  // The pulse belongs to the counter, so it runs on while the coin itself is hidden.
  tweens.Scale(counter, 1.25f, kPulseSeconds)
      .SetEase(engine::Ease::OutBounce)
      .SetDelay(delayGetCoin + kFlightSeconds)
      .OnComplete([&tweens, &counter, coin] {
        tweens.Scale(counter, 1.0f, kPulseSeconds).SetEase(engine::Ease::OutBounce);
        // Reached after delay + 0.75 + 0.25 seconds: a coin with a delay of 1 counts 2 seconds
        // after StartFly.
        if (FlyingCoin* landed = coin.get()) landed->Land();
      });
}

void FlyingCoin::Land() {
  if (settled_) return;
  settled_ = true;
  GameManager& game = *GameManager::instance(scene());
  DataManager& data = *game.dataManager;
  data.coinInGame += value_;
  data.ProgressTask(DailyTaskKind::CollectCoins, value_);
  context->screens.battleView->UpdateCoinTxt();
  if (AudioManager* audio = AudioManager::instance(scene())) audio->PlayCoinDrop();
  scene().Destroy(gameObject());
}

void FlyingCoin::Drop() {
  if (settled_) return;
  settled_ = true;
  scene().Destroy(gameObject());
}
