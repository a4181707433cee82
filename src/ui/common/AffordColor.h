#pragma once

#include "config/ColorConfig.h"
#include "platform/engine/Math.h"
#include "progress/DataManager.h"

// The colour of a button that buys (an upgrade, an unlock, a coin package): lit while the
// balance covers its price, dimmed while it does not.
inline engine::Color AffordColor(const DataManager& data, bool affordable) {
  const ColorConfig& colors = data.uiColorConfig().upgradeButtonColor;
  return affordable ? colors.ButtonActive : colors.UiBackground;
}
