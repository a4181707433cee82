/*
 * Pops a dialog in and out by scaling its root, while the canvas group carries its visibility and
 * input. Showing and hiding both kill the root's running tweens first, and without a root the
 * change is immediate.
 */
#include "ui/common/BasePopup.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/common/ViewGroup.h"

engine::TweenSystem& BasePopup::tweens() const { return *scene().GetSystem<engine::TweenSystem>(); }

void BasePopup::SetShown(bool shown) {
  SetGroupShown(canvasGroup, shown);
  isShow = shown;
}

void BasePopup::ShowView() {
  SetShown(true);
  if (!rootTrans) return;
  // A hide still running would otherwise end by hiding the popup that has just been shown again.
  tweens().KillAll(rootTrans->gameObject());
  rootTrans->SetLocalScale(engine::Vec3::One() * 0.55f);
  tweens().Scale(*rootTrans, 1.0f, 0.25f).SetEase(engine::Ease::OutBounce);
}

void BasePopup::ShowView(const std::string&) { ShowView(); }

void BasePopup::HideView() {
  if (!rootTrans) {
    SetShown(false);
    return;
  }
  engine::TweenSystem& t = tweens();
  t.KillAll(rootTrans->gameObject());
  SetGroupLeaving(canvasGroup);
  // isShow stays true until both scales have run, 0.05 + 0.15 = 0.2 seconds after the call.
  t.CreateSequence(rootTrans->gameObject())
      .Append(t.Scale(*rootTrans, 1.15f, 0.05f).SetEase(engine::Ease::OutQuart))
      .Append(t.Scale(*rootTrans, 0.85f, 0.15f).SetEase(engine::Ease::Linear))
      .OnComplete([this] { SetShown(false); });
}
