#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "scene/ui/Widgets.h"
#include "ui/common/SceneContext.h"

namespace engine {
class Text;
}  // namespace engine

// Pieces that several screen builders share.
namespace screens {

// Height of the top and bottom bars; the tab pages fill the space between them.
inline constexpr float kTopBarHeight = 120;
inline constexpr float kBottomBarHeight = 150;
// The daily task panel's lower edge: clear of the tab bar at home and of the battle's unit
// buttons, whose tops are at 260.
inline constexpr float kDailyPanelBottom = 280;
// The panel of a tab page between the two bars.
inline constexpr widgets::Vec2 kPageSize{1760, 760};

// A full-screen view on the canvas with its fading group, hidden until shown, handed the
// scene's context.
template <class View>
View& AddView(engine::RectTransform& canvas, const char* name, SceneContext& context) {
  engine::CanvasGroup& group = widgets::ViewRoot(canvas, name);
  View& view = group.gameObject().AddComponent<View>();
  view.canvasGroup = &group;
  view.context = &context;
  return view;
}

engine::RectTransform& Rect(engine::Component& component);

// A bouncing arrow that points down at the top of `parent`; hidden until the tutorial asks.
// At the lowest point of its bounce its tip reaches `dip` units into the control, so that
// it touches the edge without covering the caption or the price.
engine::GameObject* TutorialArrow(engine::RectTransform& parent, float dip);
// The same arrow turned to point left, for a control with no room above it: its tip comes
// at most to `tip` (from the centre of `parent`), the rest of its bounce lies to the right.
engine::GameObject* TutorialArrowPointingLeft(engine::RectTransform& parent, widgets::Vec2 tip, float size);

// The panel of a tab page between the two bars, without a title.
engine::RectTransform& PageArea(engine::Component& view);
// The same with the page's title at its top.
engine::RectTransform& TabPage(engine::Component& view, const char* title);

// A dialog in the middle of the screen over a dimmed one: its box, with the title at the top.
engine::RectTransform& Dialog(engine::Component& view, widgets::Vec2 size, const char* title,
                              engine::Text** titleText = nullptr);

// A button whose face takes the affordability colours, with a currency icon and the price on
// it. On a face 300 wide the price has room for eight characters ("999.99 m"). What it buys
// pops as `item`; a press the money does not cover (`buy` answers false) shakes the button.
engine::Image& PriceButton(engine::RectTransform& parent, const char* name, const char* icon,
                           const widgets::Place& place, engine::Text** price, engine::RectTransform* item,
                           std::function<bool()> buy);

// The damage and health multipliers of the owned cards, in a dark pill at the top right of
// a page header.
void PowerBar(engine::RectTransform& header, engine::Text** damage, engine::Text** health);

}  // namespace screens
