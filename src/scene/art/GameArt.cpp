/*
 * Puts the recipes of six art families into one atlas builder, then builds the finished atlas from
 * it.
 */
#include "scene/art/GameArt.h"

#include "scene/art/ArtKit.h"

void AddGameArt(engine::AtlasBuilder& atlas) {
  art::AddUnitArt(atlas);
  art::AddBaseArt(atlas);
  art::AddMapArt(atlas);
  art::AddEffectArt(atlas);
  art::AddIconArt(atlas);
  art::AddInterfaceArt(atlas);
}

engine::SpriteAtlas BuildGameAtlas(int threads) {
  engine::AtlasBuilder builder;
  AddGameArt(builder);
  return builder.Build(threads);
}

