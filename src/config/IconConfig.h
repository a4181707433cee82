#pragma once

#include "config/AssetRefs.h"

// Card stat icons.
struct IconConfig {
  SpriteRef healthIcon;
  SpriteRef damageIcon;
  SpriteRef foodIcon;
};
