#pragma once

#include <string>

#include "platform/engine/Component.h"

// Base of the dialogs that pop out of the screen.
class BasePopup : public engine::Component {
 public:
  bool isShow = false;

  virtual void InitView() = 0;
  virtual void ShowView() { isShow = true; }
  virtual void ShowView(const std::string&) { ShowView(); }
  virtual void HideView() { isShow = false; }
};
