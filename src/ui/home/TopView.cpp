#include "ui/home/TopView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/common/AudioManager.h"

void TopView::Awake() {
  for (size_t i = 0; i < coinVfx.size(); ++i) {
    if (coinVfx[i]) localPos[i] = coinVfx[i]->position();
  }
  for (size_t i = 0; i < gemVfx.size(); ++i) {
    if (gemVfx[i]) localGemPos[i] = gemVfx[i]->position();
  }
}

void TopView::Update() {
  // Development keys: replay the effects without touching a balance. Keys typed into a text
  // field are the field's.
  if (!context->game->devKeys || input().textInputWanted()) return;
  if (input().GetKeyDown(engine::Key::Space)) UpdateCoinPanelVfx();
  if (input().GetKeyDown(engine::Key::G)) UpdateGemPanelVfx();
}

void TopView::InitView() {
  UpdateCoinTxt();
  UpdateGemTxt();
}

void TopView::UpdateCoinTxt() {
  if (coinCacheTxt) coinCacheTxt->SetText(Common::ConvertPrice(context->data->coinCache()));
}

void TopView::UpdateGemTxt() {
  if (!gemCacheTxt) return;
  // Gems read digit by digit as far as six digits, which the counter holds; larger balances
  // shorten as coins do.
  constexpr int kShortenedFrom = 1000000;
  const int gems = context->data->gems();
  gemCacheTxt->SetText(gems < kShortenedFrom ? std::to_string(gems) : Common::ConvertPrice(gems));
}

void TopView::ShowGemCredit(int gems) {
  if (!gemCreditTxt) return;
  engine::GameObject& caption = gemCreditTxt->gameObject();
  gemCreditTxt->SetText("+" + std::to_string(gems) + " gems");
  caption.SetActive(true);
  engine::TweenSystem& system = tweens();
  system.KillAll(caption);
  engine::Sequence hide = system.CreateSequence(caption);
  hide.AppendInterval(kGemCreditSeconds);
  hide.OnComplete([&caption] { caption.SetActive(false); });
}

void TopView::SetTitle(const char* title) {
  if (titleTxt) titleTxt->SetText(title);
}

void TopView::Pulse(engine::Transform& icon, void (TopView::*landed)()) {
  engine::TweenSystem& t = tweens();
  t.KillAll(icon.gameObject());
  t.Scale(icon, 1.5f, kPulseSeconds).SetEase(engine::Ease::OutBounce).OnComplete([this, &icon, landed] {
    tweens().Scale(icon, 1.0f, kPulseSeconds).SetEase(engine::Ease::OutBounce);
    PlaySound(&AudioManager::PlayCoinCollect);
    (this->*landed)();
  });
}

void TopView::Fly(engine::Transform& icon, engine::Vec3 rest, engine::Transform& target, float seconds, float delay,
                  bool chime, bool last, void (TopView::*landed)(), engine::Transform& counterIcon) {
  engine::TweenSystem& t = tweens();
  // An effect started while another runs takes the icons over from where they are.
  t.KillAll(icon.gameObject());
  icon.gameObject().SetActive(true);
  t.Move(icon, target.position(), seconds)
      .SetDelay(delay)
      .OnComplete([this, &icon, rest, chime, last, landed, &counterIcon] {
        icon.gameObject().SetActive(false);
        icon.SetPosition(rest);
        if (chime) PlaySound(&AudioManager::PlayCoinCollect);
        if (last) Pulse(counterIcon, landed);
      });
}

void TopView::UpdateCoinPanelVfx() {
  if (!targetTrs || !coinImage) return;
  for (size_t i = 0; i < coinVfx.size(); ++i) {
    if (!coinVfx[i]) continue;
    // The last coin's chime is the counter's, when its pulse settles.
    const bool last = i + 1 == coinVfx.size();
    Fly(*coinVfx[i], localPos[i], *targetTrs, kCoinFlightSeconds, kCoinStagger * static_cast<float>(i), !last, last,
        &TopView::UpdateCoinTxt, *coinImage);
  }
}

void TopView::UpdateGemPanelVfx() {
  if (!targetGemTrs || !gemImage) return;
  for (size_t i = 0; i < gemVfx.size(); ++i) {
    if (!gemVfx[i]) continue;
    // Every gem chimes as it lands, the last one too, and the counter once more as it settles.
    Fly(*gemVfx[i], localGemPos[i], *targetGemTrs, kGemFlightSeconds, kGemStagger * static_cast<float>(i), true,
        i + 1 == gemVfx.size(), &TopView::UpdateGemTxt, *gemImage);
  }
}
