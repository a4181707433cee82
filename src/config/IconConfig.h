/*
 * Hands each card stat sprite to a visitor under its JSON name; leaving one out fails the read.
 */
#pragma once

#include "config/AssetRefs.h"
#include "config/FieldChecks.h"

// Card stat icons.
struct IconConfig {
  SpriteRef healthIcon;
  SpriteRef damageIcon;
  SpriteRef foodIcon;

  static constexpr const char* kRecordName = "IconConfig";
  template <class V>
  void Fields(V& v) {
    v("healthIcon", healthIcon);
    v("damageIcon", damageIcon);
    v("foodIcon", foodIcon);
  }
};
