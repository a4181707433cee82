#pragma once

#include "config/GameAssets.h"
#include "config/SceneSettings.h"

// The shipped assets and settings, loaded once per test process.
const GameAssets& ShippedAssets();
const SceneSettings& ShippedSettings();
