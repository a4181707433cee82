#pragma once

struct GameAssets;

namespace engine {
class TemplateLibrary;
}

// Registers one object template for every entry of the templates asset: units, bases and
// maps, each built from its authored values.
void RegisterObjectTemplates(engine::TemplateLibrary& library, const GameAssets& assets);
