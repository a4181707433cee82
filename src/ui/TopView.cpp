/*
 * Shows the coin and gem balances and plays the effect of icons flying into their counter. Awake
 * records where the icons rest, Fly sends each to the target and puts it back, and the last one
 * starts the pulse that refreshes the text. The effect itself changes no balance, so a new amount
 * must be in the game's data before the pulse peaks.
 */
#include "ui/TopView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/AudioManager.h"

namespace {

void PlayCoinCollect() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayCoinCollect();
}

}  // namespace

// Reads the positions before an effect moves the icons; a later reading could catch one in
// mid-flight.
void TopView::Awake() {
  for (size_t i = 0; i < coinVfx.size(); ++i) {
    if (coinVfx[i]) localPos[i] = coinVfx[i]->position();
  }
  for (size_t i = 0; i < gemVfx.size(); ++i) {
    if (gemVfx[i]) localGemPos[i] = gemVfx[i]->position();
  }
}

void TopView::Update() {
  // Development keys: replay the effects without touching a balance.
  if (!GameManager::instance->devKeys) return;
  if (input().GetKeyDown(engine::Key::Space)) UpdateCoinPanelVfx();
  if (input().GetKeyDown(engine::Key::G)) UpdateGemPanelVfx();
}

void TopView::InitView() {
  UpdateCoinTxt();
  UpdateGemTxt();
}

void TopView::UpdateCoinTxt() {
  if (coinCacheTxt) coinCacheTxt->SetText(Common::ConvertPrice(GameManager::instance->dataManager->coinCache));
}

void TopView::UpdateGemTxt() {
  if (gemCacheTxt) gemCacheTxt->SetText(std::to_string(GameManager::instance->dataManager->gems));
}

void TopView::SetTitle(const char* title) {
  if (titleTxt) titleTxt->SetText(title);
}

void TopView::Pulse(engine::Transform& icon, void (TopView::*landed)()) {
  engine::TweenSystem& t = tweens();
  // Replaces a pulse still running, so two scalings don't pull at the same icon.
  t.KillAll(icon.gameObject());
  t.Scale(icon, 1.5f, kPulseSeconds).SetEase(engine::Ease::OutBounce).OnComplete([this, &icon, landed] {
    // The new balance appears here, at the peak of the pulse, while the icon shrinks back.
    tweens().Scale(icon, 1.0f, kPulseSeconds).SetEase(engine::Ease::OutBounce);
    PlayCoinCollect();
    (this->*landed)();
  });
}

void TopView::Fly(engine::Transform& icon, engine::Vec3 rest, engine::Transform& target, float seconds, float delay,
                  bool last, void (TopView::*landed)(), engine::Transform& counterIcon) {
  engine::TweenSystem& t = tweens();
  // An effect started while another runs takes the icons over from where they are.
  t.KillAll(icon.gameObject());
  icon.gameObject().SetActive(true);
  t.Move(icon, target.position(), seconds).SetDelay(delay).OnComplete([this, &icon, rest, last, landed, &counterIcon] {
    icon.gameObject().SetActive(false);
    // Moved while hidden, so the jump back is not seen and the next flight starts from rest.
    icon.SetPosition(rest);
    // The last icon leaves its sound to the pulse, which plays it at its peak.
    if (last) Pulse(counterIcon, landed);
    else PlayCoinCollect();
  });
}

void TopView::UpdateCoinPanelVfx() {
  if (!targetTrs || !coinImage) return;
  for (size_t i = 0; i < coinVfx.size(); ++i) {
    if (!coinVfx[i]) continue;
    // Starts are spaced by index: icon 3 waits three staggers.
    Fly(*coinVfx[i], localPos[i], *targetTrs, kCoinFlightSeconds, kCoinStagger * static_cast<float>(i),
        i + 1 == coinVfx.size(), &TopView::UpdateCoinTxt, *coinImage);
  }
}

void TopView::UpdateGemPanelVfx() {
  if (!targetGemTrs || !gemImage) return;
  for (size_t i = 0; i < gemVfx.size(); ++i) {
    if (!gemVfx[i]) continue;
    Fly(*gemVfx[i], localGemPos[i], *targetGemTrs, kGemFlightSeconds, kGemStagger * static_cast<float>(i),
        i + 1 == gemVfx.size(), &TopView::UpdateGemTxt, *gemImage);
  }
  // The second gem's landing plays the collect sound before the pulse, as each gem does.
}
