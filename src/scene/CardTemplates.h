#pragma once

namespace engine {
class TemplateLibrary;
}

// The templates of the card collection's tiles and of the draw result's entries.
inline constexpr const char* kCardViewTemplate = "ui/card-view";
inline constexpr const char* kCardOpenViewTemplate = "ui/card-open-view";

void RegisterCardTemplates(engine::TemplateLibrary& library);
