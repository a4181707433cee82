#pragma once

#include <functional>
#include <string>
#include "ui/common/SceneContext.h"

namespace engine {
class CanvasGroup;
class TweenSystem;
}  // namespace engine

// Base of every full-screen view and panel. Views exist from start-up; showing and hiding
// only fade them in and out and switch their input, over a tenth of a second.
class BaseView : public ViewComponent {
 public:
  static constexpr float kFadeSeconds = 0.1f;

  engine::CanvasGroup* canvasGroup = nullptr;
  bool isShow = false;

  // Refreshes the content from the store; called before ShowView where it may have changed.
  virtual void InitView() = 0;
  // Fades in from transparent; a view shown again restarts its fade. It covers the screen
  // behind it from the first frame and takes presses once it is fully shown.
  virtual void ShowView();
  virtual void ShowView(const std::string& content);
  // Fades out from where it is, taking no more input from the moment the fade starts, so the
  // press that hid the view (collect, battle, resume) cannot act a second time.
  virtual void HideView();
  // Shown or fading in; false once a hide has started.
  bool IsShowing() const;

 protected:
  engine::TweenSystem& tweens() const;
  // The show's fade; `shown` runs once the view is fully shown and taking input.
  void FadeIn(std::function<void()> shown);
  // Sets the group's visibility and input at once.
  void SetShown(bool shown);
};
