/*
 * Reads colors in two levels: UIColorConfigs hands each ColorConfig to the visitor, and
 * FieldReader then walks that record's own Fields.
 */
#pragma once

#include "config/FieldChecks.h"
#include "platform/engine/Math.h"

struct ColorConfig {
  engine::Color ButtonActive;
  engine::Color UiBackground;
  engine::Color UiBackgroundHighlight;  // not read

  static constexpr const char* kRecordName = "ColorConfig";
  template <class V>
  void Fields(V& v) {
    v("ButtonActive", ButtonActive);
    v("UiBackground", UiBackground);
    // Passes no Optional check, so an asset that omits this member fails even though nothing uses
    // the value.
    v("UiBackgroundHighlight", UiBackgroundHighlight);
  }
};

struct UIColorConfigs {
  ColorConfig bottomTabItemColor;  // bottom bar tabs
  ColorConfig upgradeButtonColor;  // upgrade page buttons

  static constexpr const char* kRecordName = "UIColorConfigs";
  template <class V>
  void Fields(V& v) {
    v("bottomTabItemColor", bottomTabItemColor);
    v("upgradeButtonColor", upgradeButtonColor);
  }
};
