#pragma once

#include "config/AssetRefs.h"

// Coin pictures; declared and referenced by nothing.
struct CoinSpriteConfig {
  SpriteRef WorldCoin;
  SpriteRef Coin;
  SpriteRef CoinS;
  SpriteRef CoinM;
  SpriteRef CoinL;
  SpriteRef CoinXL;
  SpriteRef CoinXXL;
  SpriteRef Food;
};
