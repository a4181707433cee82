#pragma once

#include <string>

#include "platform/engine/Component.h"

// Base of every full-screen view and panel. Views exist from start-up; showing and hiding
// change only whether they are seen and take input.
class BaseView : public engine::Component {
 public:
  bool isShow = false;

  // Refreshes the content from the store; called before ShowView where it may have changed.
  virtual void InitView() = 0;
  virtual void ShowView();
  virtual void ShowView(const std::string& content);
  virtual void HideView();
};
