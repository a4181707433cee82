/*
 * Builds the gem purchase dialog with its price, two payment channels and a contact button. Its
 * buttons are made without actions, and DepositInfoUI, added at the end, finds them and connects
 * them. Renaming or moving a node therefore means changing that component too.
 */
#include "monetisation/DepositInfoUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"

namespace screens {

using engine::RectTransform;
using engine::TextAlign;
using namespace widgets;

// `testPayments` only adds the tag in the corner; the rest of the dialog is the same either way.
DepositInfoUI& BuildDeposit(RectTransform& canvas, bool testPayments) {
  RectTransform& root = Fill(canvas, "DepositInfoUI");
  Backdrop(root, "Dim", "ui/rounded", kShade);
  RectTransform& main = Node(root, "No_Main", {kCenter, {0, 0}, {1000, 780}});
  Panel(main, "Panel", "ui/panel/light", {kCenter, {0, 0}, {1000, 780}});
  Label(main, "Title", "Buy gems", 64, {kTop, {0, -70}, {640, 90}}, TextAlign::MiddleCenter, kInk, true);
  if (testPayments) {
    // Nobody pays real money here: the game's own sandbox takes the payments.
    Panel(main, "TestTag", "ui/panel/dark", {kBottomLeft, {24, 36}, {250, 56}, {0, 0}});
    // Has the same place as the tag's panel and is added after it, so the words lie on top.
    Label(main, "TestTagText", "test payments", 28, {kBottomLeft, {24, 36}, {250, 56}, {0, 0}}, TextAlign::MiddleCenter,
          kGold, true);
  }
  Pressable(Picture(main, "OnClose", "ui/icon/close", {kTopRight, {-30, -30}, {96, 96}, {1, 1}}).rectTransform(),
            nullptr);

  RectTransform& info = Node(main, "Info", {kCenter, {0, -10}, {900, 480}});
  RectTransform& amount = Node(info, "Amount", {kTop, {0, 0}, {800, 110}});
  Label(amount, "Caption", "Price", 40, {kLeft, {0, 0}, {300, 100}, {0, 0.5f}}, TextAlign::MiddleLeft, kInk);
  // "$0" is just the starting text until a real price is written.
  Label(amount, "Value", "$0", 80, {kRight, {0, 0}, {480, 110}, {1, 0.5f}}, TextAlign::MiddleRight, kInk, true);
  RectTransform& channels = Node(info, "Channels", {kBottom, {0, 20}, {900, 300}});
  TextButton(channels, "OnPaypal", "ui/button/primary", "PayPal", 52, {kTop, {0, 0}, {560, 130}}, nullptr);
  TextButton(channels, "OnCredit", "ui/button/secondary", "Credit card", 48, {kBottom, {0, 0}, {560, 130}}, nullptr);

  RectTransform& contact = Node(main, "Contact", {kBottom, {0, 40}, {560, 90}});
  // The generic name works because the path runs through Contact.
  TextButton(contact, "Button", "ui/panel/dark", "Contact us", 36, {kCenter, {0, 0}, {400, 90}}, nullptr);

  // Last, so that it finds every node above; it wires the buttons and hides the dialog.
  return root.gameObject().AddComponent<DepositInfoUI>();
}

}  // namespace screens
