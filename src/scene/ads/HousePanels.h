#pragma once

#include <array>

// The game's own promotional panels, which the house-ads backend shows in place of ads.
struct HousePanel {
  const char* name;  // named in the load's response text
  const char* headline;
  const char* body;
  const char* backdrop;  // a battlefield behind the pictures
  std::array<const char*, 3> pictures;
};

// clang-format off
inline constexpr std::array<HousePanel, 3> kHousePanels = {{
    {"ages", "Five ages of war", "Evolve from clubs and slings to the weapons of the future.", "map/medieval",
     {"age/stone", "age/medieval", "age/future"}},
    {"lane", "Hold the lane", "Raise your stronghold, unlock warriors and send them in waves.", "map/bronze",
     {"icon/unit/stone/clubman", "icon/unit/medieval/knight", "icon/unit/gunpowder/cannoneer"}},
    {"cards", "Collect the cards", "Gems draw cards that multiply your warriors' health and damage.", "map/gunpowder",
     {"ui/icon/gem", "ui/tab/cards", "ui/icon/star"}},
}};
// clang-format on
