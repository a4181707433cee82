/*
 * Runs the fades of a view through the scene's tween system: alpha moves first, and SetShown sets
 * isShow and the group's input only when the fade completes. Without a canvas group the state
 * flips at once.
 */
#include "ui/BaseView.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/ViewGroup.h"
#include "platform/ui/UiTweens.h"

engine::TweenSystem& BaseView::tweens() const { return *scene().GetSystem<engine::TweenSystem>(); }

void BaseView::SetShown(bool shown) {
  SetGroupShown(canvasGroup, shown);
  isShow = shown;
}

void BaseView::ShowView() {
  if (!canvasGroup) {
    SetShown(true);
    return;
  }
  // Ends a fade still running, so that two do not drive the same alpha.
  tweens().KillAll(*canvasGroup);
  canvasGroup->SetAlpha(0);
  engine::FadeGroup(tweens(), *canvasGroup, 1.0f, kFadeSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { SetShown(true); });
}

void BaseView::ShowView(const std::string&) { ShowView(); }

void BaseView::HideView() {
  if (!canvasGroup) {
    SetShown(false);
    return;
  }
  tweens().KillAll(*canvasGroup);
  engine::FadeGroup(tweens(), *canvasGroup, 0.0f, kFadeSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { SetShown(false); });
}
