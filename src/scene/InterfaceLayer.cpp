/*
 * Plain forwarding: drawing goes to the interface system, name lookups to the atlas.
 */
#include "scene/InterfaceLayer.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/ui/UiSystem.h"

void InterfaceLayer::DrawScreen(engine::RenderContext& context) { ui_.Draw(context); }

const engine::Sprite* InterfaceLayer::Find(std::string_view name) { return atlas_.Find(name); }
