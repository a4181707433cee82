#pragma once

#include <string>
#include "ui/common/SceneContext.h"

namespace engine {
class CanvasGroup;
class Transform;
class TweenSystem;
}  // namespace engine

// Base of the dialogs that pop out of the screen: shown at once, growing from 0.55 of its
// size with a bounce; hidden by a short swell and shrink.
class BasePopup : public ViewComponent {
 public:
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Transform* rootTrans = nullptr;
  bool isShow = false;

  virtual void InitView() = 0;
  virtual void ShowView();
  virtual void ShowView(const std::string& content);
  virtual void HideView();

 protected:
  engine::TweenSystem& tweens() const;
  void SetShown(bool shown);
};
