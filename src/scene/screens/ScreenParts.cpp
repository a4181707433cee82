/*
 * Supplies the pieces that several screens share: page areas, dialogs, price buttons, the power
 * bar and tutorial arrows. Each helper builds its nodes under a given parent and returns the part
 * the caller goes on with. Texts that change later are handed back through pointer arguments, so a
 * caller can pass the address of a view's field and have it filled.
 */
#include "scene/screens/ScreenParts.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/common/TutorialAnimation.h"

namespace screens {

using namespace widgets;

// The component's object must have a RectTransform, as the result is dereferenced at once.
engine::RectTransform& Rect(engine::Component& component) { return *engine::RectTransform::Of(component.gameObject()); }

engine::GameObject* TutorialArrow(engine::RectTransform& parent, float dip) {
  // The arrow's pivot is its bottom edge, so with a dip of 0 it rests kDrop above the parent's
  // top. A dip of 20 rests it 20 lower, over the parent's own picture.
  const Vec2 at{0, TutorialAnimation::kDrop - dip};
  engine::Image& arrow = Picture(parent, "Arrow", "ui/icon/arrow-down", {kTop, at, {110, 110}, {0.5f, 0}});
  arrow.SetRaycastTarget(false);
  arrow.gameObject().AddComponent<TutorialAnimation>();
  // Starts hidden; the caller keeps the returned object to show it.
  arrow.gameObject().SetActive(false);
  return &arrow.gameObject();
}

engine::GameObject* TutorialArrowPointingLeft(engine::RectTransform& parent, Vec2 tip, float size) {
  // The rest position is the centre, half a size plus the drop to the right of the tip. With a
  // size of 100 and a tip at x = 200 it is 250 + kDrop, so a move of kDrop to the left brings the
  // point to 200.
  const Vec2 rest{tip.x + size / 2 + TutorialAnimation::kDrop, tip.y};
  engine::Image& arrow = Picture(parent, "Arrow", "ui/icon/arrow-down", {kCenter, rest, {size, size}});
  arrow.SetRaycastTarget(false);
  arrow.transform().SetLocalEulerAngles({0, 0, -90});  // before the bounce takes its direction
  arrow.gameObject().AddComponent<TutorialAnimation>();
  arrow.gameObject().SetActive(false);
  return &arrow.gameObject();
}

engine::RectTransform& PageArea(engine::Component& view) {
  // Centres the page between the bars and not on the screen: with a bottom bar of 100 and a top
  // bar of 60 it moves up by 20.
  engine::RectTransform& area =
      Node(Rect(view), "Page", {kCenter, {0, (kBottomBarHeight - kTopBarHeight) / 2}, kPageSize});
  Panel(area, "Panel", "ui/panel/light", {kCenter, {0, 0}, kPageSize});
  return area;
}

engine::RectTransform& TabPage(engine::Component& view, const char* title) {
  engine::RectTransform& area = PageArea(view);
  Label(area, "Title", title, 56, {kTop, {0, -56}, {1200, 80}}, engine::TextAlign::MiddleCenter, kInk, true);
  return area;
}

engine::RectTransform& Dialog(engine::Component& view, Vec2 size, const char* title, engine::Text** titleText) {
  engine::RectTransform& root = Rect(view);
  Backdrop(root, "Dim", "ui/rounded", kShade);
  engine::RectTransform& box = Node(root, "Box", {kCenter, {0, 0}, size});
  Panel(box, "Panel", "ui/panel/light", {kCenter, {0, 0}, size});
  engine::Text& text =
      Label(box, "Title", title, 64, {kTop, {0, -70}, {size.x - 80, 90}}, engine::TextAlign::MiddleCenter, kInk, true);
  // Optional: callers with a fixed title leave the pointer out.
  if (titleText) *titleText = &text;
  return box;
}

// `price` must not be null, as it is written without a check. `item` is what the answer animates
// besides the button.
engine::Image& PriceButton(engine::RectTransform& parent, const char* name, const char* icon, const Place& place,
                           engine::Text** price, engine::RectTransform* item, std::function<bool()> buy) {
  engine::Image& face = Panel(parent, name, "ui/button/plain", place);
  engine::RectTransform& rect = face.rectTransform();
  Picture(rect, "Icon", icon, {kLeft, {46, 4}, {60, 60}, kCenter}).SetRaycastTarget(false);
  *price = &Label(rect, "Price", "", 40, {kLeft, {84, 4}, {place.size.x - 92, 80}, {0, 0.5f}},
                  engine::TextAlign::MiddleLeft, kWhite, true);
  Pressable(rect, Answered(rect, item, std::move(buy)));
  return face;
}

// Both pointers are required. Each number starts just after its icon: the damage icon ends at 270
// + 32 = 302 and its text begins at 306.
void PowerBar(engine::RectTransform& header, engine::Text** damage, engine::Text** health) {
  using engine::TextAlign;
  engine::RectTransform& bar = Node(header, "PowerBar", {kTopRight, {-20, -22}, {620, 92}, {1, 1}});
  Panel(bar, "Back", "ui/panel/dark", {kCenter, {0, 0}, {620, 92}});
  Label(bar, "Caption", "Card power", 32, {kLeft, {28, 0}, {200, 80}, {0, 0.5f}}, TextAlign::MiddleLeft, kGold, true);
  Picture(bar, "DamageIcon", "icon/damage", {kLeft, {270, 0}, {64, 64}, kCenter});
  *damage = &Label(bar, "Damage", "", 40, {kLeft, {306, 0}, {120, 80}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  Picture(bar, "HealthIcon", "icon/health", {kLeft, {470, 0}, {60, 60}, kCenter});
  *health = &Label(bar, "Health", "", 40, {kLeft, {506, 0}, {110, 80}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
}

}  // namespace screens
