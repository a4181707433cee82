/*
 * Builds interface elements in layers: Node places an empty child rectangle, Panel, Picture and
 * Label add one visible component to it, and TextField and TextButton assemble those into whole
 * controls. Each builder returns a reference to what it made, so a caller can adjust it further or
 * use it as a parent. Presses go through Pressable, which ties a button to the shake of Feedback;
 * Answered wraps an action that can itself refuse, and gives the same shake for that.
 */
#include "scene/ui/Widgets.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/common/Feedback.h"

namespace widgets {

engine::RectTransform& Node(engine::RectTransform& parent, const char* name, const Place& place) {
  engine::RectTransform& rect = engine::RectTransform::Create(parent.scene(), name, parent);
  // A negative pivot x means that no pivot was given and the anchor serves as both: with anchor
  // kTopRight and position {-10, -10} the element's own top right corner sits 10 units in from the
  // parent's. Only x is tested, so a real pivot needs an x of 0 or more.
  Vec2 pivot = place.pivot.x < 0 ? place.anchor : place.pivot;
  rect.SetAnchored(place.anchor, pivot, place.position, place.size);
  return rect;
}

engine::RectTransform& Fill(engine::RectTransform& parent, const char* name) {
  engine::RectTransform& rect = engine::RectTransform::Create(parent.scene(), name, parent);
  rect.Stretch();
  return rect;
}

engine::RectTransform& Band(engine::RectTransform& parent, const char* name, Vec2 edge, float height) {
  engine::RectTransform& rect = engine::RectTransform::Create(parent.scene(), name, parent);
  // The anchors span the parent's width, so a size delta of 0 in x means exactly that width. The
  // pivot lies on the same edge, which makes the strip grow inwards: for kTop it hangs down from
  // the top.
  rect.SetAnchors({0, edge.y}, {1, edge.y});
  rect.SetPivot({0.5f, edge.y});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

engine::CanvasGroup& ViewRoot(engine::RectTransform& canvas, const char* name) {
  engine::RectTransform& root = Fill(canvas, name);
  auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0);
  group.SetInteractable(false);
  // Without this the invisible full-screen view would still catch presses meant for what lies
  // under it.
  group.SetBlocksRaycasts(false);
  return group;
}

engine::Image& Picture(engine::RectTransform& parent, const char* name, const std::string& sprite, const Place& place,
                       engine::Color color) {
  engine::RectTransform& rect = Node(parent, name, place);
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetPreserveAspect(true);
  return image;
}

engine::Image& Panel(engine::RectTransform& parent, const char* name, const std::string& sprite, const Place& place,
                     engine::Color color) {
  engine::RectTransform& rect = Node(parent, name, place);
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetType(engine::Image::Type::Sliced);
  image.SetColor(color);
  return image;
}

engine::Image& Backdrop(engine::RectTransform& parent, const char* name, const std::string& sprite,
                        engine::Color color) {
  engine::Image& image = Panel(parent, name, sprite, {}, color);
  // Replaces the default place, 100 by 100 at the centre, that Panel was given.
  image.rectTransform().Stretch();
  return image;
}

engine::Text& Label(engine::RectTransform& parent, const char* name, const std::string& text, float fontSize,
                    const Place& place, engine::TextAlign align, engine::Color color, bool bold) {
  engine::RectTransform& rect = Node(parent, name, place);
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(align);
  label.SetColor(color);
  label.SetBold(bold);
  // Text lets presses through, so a caption does not take them from the button face beneath it.
  label.SetRaycastTarget(false);
  return label;
}

engine::InputField& TextField(engine::RectTransform& parent, const char* name, const std::string& placeholder,
                              float fontSize, const Place& place) {
  engine::Image& face = Panel(parent, name, "ui/rounded", place);
  face.gameObject().AddComponent<engine::RectMask2D>();
  auto& field = face.gameObject().AddComponent<engine::InputField>();
  // Typed text and placeholder share this builder, so they get the same margins, 20 at the sides
  // and 4 above and below, and start at the same spot.
  auto inner = [&](const char* part, const std::string& text, engine::Color color) -> engine::Text& {
    engine::Text& label = Label(face.rectTransform(), part, text, fontSize, {}, engine::TextAlign::MiddleLeft, color);
    label.rectTransform().Stretch(20, 4, 20, 4);
    return label;
  };
  field.SetTextComponent(&inner("Text", "", kInk));
  field.SetPlaceholder(&inner("Placeholder", placeholder, {0.55f, 0.55f, 0.6f, 1}));
  field.SetCaretColor(kInk);
  return field;
}

engine::Button& Pressable(engine::RectTransform& element, std::function<void()> onClick) {
  auto& button = element.gameObject().AddComponent<engine::Button>();
  button.SetTransition(engine::Selectable::Transition::Scale);
  button.SetPressedScale(0.93f);
  if (onClick) button.onClick.AddListener(std::move(onClick));
  button.onRefused.AddListener([&element] { Feedback::Of(element).Refuse(); });
  return button;
}

std::function<void()> Answered(engine::RectTransform& control, engine::RectTransform* item, std::function<bool()> act) {
  // Holds the control by reference and the item by pointer, so both must outlive the handler.
  return [&control, item, act = std::move(act)] {
    if (!act()) Feedback::Of(control).Refuse();
    else if (item) Feedback::Of(*item).Pop();
  };
}

engine::Button& TextButton(engine::RectTransform& parent, const char* name, const std::string& sprite,
                           const std::string& caption, float fontSize, const Place& place,
                           std::function<void()> onClick) {
  engine::Image& face = Panel(parent, name, sprite, place);
  // The caption sits 4 units above the centre and takes its size from the place, so it does not
  // follow a face resized later.
  Label(face.rectTransform(), "Caption", caption, fontSize, {kCenter, {0, 4}, place.size},
        engine::TextAlign::MiddleCenter, kWhite, true);
  return Pressable(face.rectTransform(), std::move(onClick));
}

}  // namespace widgets
