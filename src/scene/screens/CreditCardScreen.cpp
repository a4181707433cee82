/*
 * Lays out the pay-by-card dialog: a scrolling form of titled fields, a help bubble for the CVC, a
 * Pay button and a full-screen press catcher. Each field comes from one helper that builds the
 * same set of children under a different name. Nothing here checks input or gives a button an
 * action; the CreditCardUI component does the wiring and finds the nodes itself. For that reason
 * the names must stay as they are, and the component must be added last.
 */
#include "monetisation/CreditCardUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"

namespace screens {

using engine::RectTransform;
using engine::TextAlign;
using namespace widgets;

namespace {

constexpr float kFormWidth = 1240;
constexpr float kHalfWidth = 600;
// A cell is 12 shorter than the row, so 160: title 0 to 44, face 48 to 124, notice 126 to 160.
// Changing the height shifts the notice, which hangs from the bottom, but not the face.
constexpr float kRowHeight = 172;
constexpr engine::Color kWrongInk{0.82f, 0.18f, 0.14f, 1};
constexpr engine::Color kPlaceholderInk{0.55f, 0.55f, 0.6f, 1};

// One form field: its title above, the white face with the typed text (clipped to the face)
// and its placeholder, and the notice line below with its wrong and right marks.
RectTransform& FieldCell(RectTransform& content, const char* name, const std::string& placeholder, int limit,
                         Vec2 position, float width) {
  RectTransform& cell = Node(content, name, {kTopLeft, position, {width, kRowHeight - 12}, {0, 1}});
  Label(cell, "Title", "", 34, {kTopLeft, {4, 0}, {width, 44}, {0, 1}}, TextAlign::MiddleLeft, kInk, true);
  engine::Image& face = Panel(cell, "Face", "ui/rounded", {kTopLeft, {0, -48}, {width, 76}, {0, 1}});
  // A long address or name would otherwise be drawn past the field's edge.
  face.gameObject().AddComponent<engine::RectMask2D>();
  // The typed text and the placeholder get the same insets and size, so one takes the other's
  // place without a jump. Neither catches presses, which go through to what lies under them.
  auto inner = [&](const char* part, const std::string& text, engine::Color color) -> engine::Text& {
    engine::Text& label = Label(face.rectTransform(), part, text, 40, {}, TextAlign::MiddleLeft, color);
    label.rectTransform().Stretch(22, 4, 22, 4);
    label.SetRaycastTarget(false);
    return label;
  };
  // The input sits on the cell, not on the face, so the named node itself is the field.
  auto& input = cell.gameObject().AddComponent<engine::InputField>();
  input.SetTextComponent(&inner("Text", "", kInk));
  input.SetPlaceholder(&inner("Placeholder", placeholder, kPlaceholderInk));
  input.SetCaretColor(kInk);
  input.SetCharacterLimit(limit);

  // Both marks occupy the same spot, so just one of them should show at a time. The text starts at
  // 44, which is 10 past their right edge.
  RectTransform& notice = Node(cell, "Notice", {kBottomLeft, {0, 0}, {width, 34}, {0, 0}});
  Picture(notice, "W", "ui/icon/close", {kLeft, {4, 0}, {30, 30}, {0, 0.5f}});
  Picture(notice, "R", "ui/icon/check", {kLeft, {4, 0}, {30, 30}, {0, 0.5f}});
  Label(notice, "Text", "", 24, {kLeft, {44, 0}, {width - 44, 34}, {0, 0.5f}}, TextAlign::MiddleLeft, kWrongInk);
  return cell;
}

// The "?" beside the CVC title, and the one-line bubble it opens in the rest of the title's
// row, growing from its middle.
void CvcHelp(RectTransform& cvc) {
  // `cvc` has to be a cell made by FieldCell, because its Title child is used without a check.
  engine::GameObject* title = cvc.gameObject().Find("Title");
  auto& titleRect = *RectTransform::Of(*title);
  engine::Image& help = Picture(titleRect, "HelpBtn", "ui/button/primary", {kLeft, {92, 0}, {44, 44}, {0, 0.5f}});
  Label(help.rectTransform(), "Mark", "?", 32, {}, TextAlign::MiddleCenter, kWhite, true).SetRaycastTarget(false);
  Pressable(help.rectTransform(), nullptr);

  // Hung from the right edge and 450 wide, the bubble starts at 150 in the cell of 600. The help
  // button ends at 4 + 92 + 44 = 140, so it stays visible.
  RectTransform& bubble = Node(cvc, "FloatCVC", {kTopRight, {0, 2}, {kHalfWidth - 150, 48}, {1, 1}});
  Backdrop(bubble, "Face", "ui/panel/dark");
  engine::Text& text =
      Label(bubble, "Text", "3 digits on the back of the card", 26, {}, TextAlign::MiddleCenter, kWhite);
  text.rectTransform().Stretch(12, 2, 12, 2);
}

}  // namespace

CreditCardUI& BuildCreditCard(RectTransform& canvas) {
  RectTransform& root = Fill(canvas, "CreditCardUI");
  Backdrop(root, "Dim", "ui/rounded", kShade);
  RectTransform& main = Node(root, "No_Main", {kCenter, {0, 0}, {1400, 1000}});
  Panel(main, "Panel", "ui/panel/light", {kCenter, {0, 0}, {1400, 1000}});
  Label(main, "Title", "Pay by card", 60, {kTop, {0, -60}, {900, 90}}, TextAlign::MiddleCenter, kInk, true);
  Pressable(Picture(main, "_OnClose_", "ui/icon/close", {kTopRight, {-30, -30}, {96, 96}, {1, 1}}).rectTransform(),
            nullptr);

  RectTransform& viewport =
      Node(main, "ScrollView", {kTop, {0, -130}, {kFormWidth + 40, 4 * kRowHeight + 12}, {0.5f, 1}});
  // As tall as the viewport, 4 * 172 + 12 = 700, so the four rows fit without scrolling.
  RectTransform& content = Node(viewport, "Content", {kTop, {0, 0}, {kFormWidth, 4 * kRowHeight + 12}, {0.5f, 1}});
  engine::ScrollRect& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);

  // The second column starts at 1240 - 600 = 640, leaving 40 between the halves.
  const float second = kFormWidth - kHalfWidth;
  FieldCell(content, "InputField_Number", "1234 5678 9012 3456", 23, {0, -12}, kFormWidth);
  // Each row is one kRowHeight further down, after a lead of 12: -12, -184, -356 and -528.
  FieldCell(content, "InputField_Date", "MM/YY", 7, {0, -12 - kRowHeight}, kHalfWidth);
  CvcHelp(FieldCell(content, "InputField_CVC", "123", 4, {second, -12 - kRowHeight}, kHalfWidth));
  FieldCell(content, "InputField_First", "First name", 40, {0, -12 - 2 * kRowHeight}, kHalfWidth);
  FieldCell(content, "InputField_Last", "Last name", 40, {second, -12 - 2 * kRowHeight}, kHalfWidth);
  FieldCell(content, "InputField_Email", "name@example.com", 254, {0, -12 - 3 * kRowHeight}, kFormWidth);

  // Greyed while the form does not hold.
  TextButton(main, "OnConfirm", "ui/button/primary", "Pay", 52, {kBottom, {0, 40}, {560, 120}}, nullptr)
      .SetTransition(engine::Selectable::Transition::ColorTint);

  // Over everything while the CVC help shows: a press anywhere closes it.
  engine::Image& catcher = Picture(root, "ClickCVC", "ui/rounded", {}, {0, 0, 0, 0});
  // Stretched over the whole root and fully transparent: the form shows through, while the button
  // on it takes the press.
  catcher.rectTransform().Stretch();
  catcher.gameObject().AddComponent<engine::Button>();

  // Last, so that it finds every node above; it builds the fields, wires the buttons and
  // hides the dialog.
  return root.gameObject().AddComponent<CreditCardUI>();
}

}  // namespace screens
