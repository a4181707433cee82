/*
 * Fades a view's canvas group in and out and switches its input around the fade. Raycast blocking
 * changes as a fade starts, while isShow and the final group state are set as it completes. Each
 * new fade first kills the one before it, and a view without a group changes at once.
 */
#include "ui/common/BaseView.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "ui/common/ViewGroup.h"

engine::TweenSystem& BaseView::tweens() const { return *scene().GetSystem<engine::TweenSystem>(); }

void BaseView::SetShown(bool shown) {
  SetGroupShown(canvasGroup, shown);
  isShow = shown;
}

void BaseView::FadeIn(std::function<void()> shown) {
  if (!canvasGroup) {
    SetShown(true);
    if (shown) shown();
    return;
  }
  tweens().KillAll(*canvasGroup);
  canvasGroup->SetAlpha(0);
  SetGroupArriving(canvasGroup);
  engine::FadeGroup(tweens(), *canvasGroup, 1.0f, kFadeSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, shown = std::move(shown)] {
        SetShown(true);
        if (shown) shown();
      });
}

void BaseView::ShowView() { FadeIn(nullptr); }

void BaseView::ShowView(const std::string&) { ShowView(); }

// isShow changes only at the end of a fade, so the group's raycast blocking, which flips at the
// start, tells which way the view is heading.
bool BaseView::IsShowing() const { return canvasGroup ? canvasGroup->blocksRaycasts() : isShow; }

void BaseView::HideView() {
  if (!canvasGroup) {
    SetShown(false);
    return;
  }
  tweens().KillAll(*canvasGroup);
  SetGroupLeaving(canvasGroup);
  engine::FadeGroup(tweens(), *canvasGroup, 0.0f, kFadeSeconds).SetEase(engine::Ease::Linear).OnComplete([this] {
    SetShown(false);
  });
}
