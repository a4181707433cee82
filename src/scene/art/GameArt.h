#pragma once

#include <string>
#include <vector>

#include "platform/render/SpriteAtlas.h"

// The game's sprite atlas, painted at start-up from the recipes of src/scene/art: every
// sprite the configuration assets name, plus the interface's own pictures.
engine::SpriteAtlas BuildGameAtlas(int threads = 0);
void AddGameArt(engine::AtlasBuilder& atlas);

// The interface's sprites, for the screens to use by name.
const std::vector<std::string>& InterfaceSpriteNames();
