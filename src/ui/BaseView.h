#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace engine {
class CanvasGroup;
class TweenSystem;
}  // namespace engine

// Base of every full-screen view and panel. Views exist from start-up; showing and hiding
// only fade them in and out and switch their input, over a tenth of a second.
class BaseView : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.1f;

  engine::CanvasGroup* canvasGroup = nullptr;
  bool isShow = false;

  // Refreshes the content from the store; called before ShowView where it may have changed.
  virtual void InitView() = 0;
  // Fades in from transparent; a view shown again restarts its fade.
  virtual void ShowView();
  virtual void ShowView(const std::string& content);
  // Fades out from where it is; until the fade ends the view still takes input.
  virtual void HideView();

 protected:
  engine::TweenSystem& tweens() const;
  // Sets the group's visibility and input at once.
  void SetShown(bool shown);
};
