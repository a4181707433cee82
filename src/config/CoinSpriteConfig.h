/*
 * Holds eight sprite names read as one JSON object through Fields; no field passes a check, so a
 * missing member fails the read, as does a member not listed here.
 */
#pragma once

#include "config/AssetRefs.h"
#include "config/FieldChecks.h"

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

  static constexpr const char* kRecordName = "CoinSpriteConfig";
  template <class V>
  void Fields(V& v) {
    v("WorldCoin", WorldCoin);
    v("Coin", Coin);
    v("CoinS", CoinS);
    v("CoinM", CoinM);
    v("CoinL", CoinL);
    v("CoinXL", CoinXL);
    v("CoinXXL", CoinXXL);
    v("Food", Food);
  }
};
