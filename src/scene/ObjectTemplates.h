#pragma once

struct GameAssets;

namespace engine {
class TemplateLibrary;
}

// The template of the coins that fly into the battle screen's counter.
inline constexpr const char* kFlyingCoinTemplate = "ui/flying-coin";

// Registers one object template for every entry of the templates asset (units, bases,
// maps, missiles and effects, each built from its authored values), the interface's flying
// coin and the card screens' tiles.
void RegisterObjectTemplates(engine::TemplateLibrary& library, const GameAssets& assets);
