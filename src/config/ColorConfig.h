#pragma once

#include "platform/engine/Math.h"

struct ColorConfig {
  engine::Color ButtonActive;
  engine::Color UiBackground;
  engine::Color UiBackgroundHighlight;  // not read
};

struct UIColorConfigs {
  ColorConfig bottomTabItemColor;  // bottom bar tabs
  ColorConfig upgradeButtonColor;  // upgrade page buttons
};
