/*
 * Builds the checkout overlay: a dim backdrop, a device face with a toolbar over the browser's
 * area, and a developer panel for committing by hand. Both faces are built on every platform, and
 * two flags tell the component which case it is in. Most buttons get no action and no pointer is
 * stored, because WebViewCanvas looks its parts up by path. Node names and nesting are therefore a
 * contract with that component, and it must be added after the whole tree exists.
 */
#include "monetisation/WebViewCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/webview/WebView.h"
#include "scene/screens/Screens.h"
#include "scene/ui/Widgets.h"

namespace screens {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;

namespace {

// Used for the toolbar and for the top insets of both browser areas, so they move together.
constexpr float kToolbarHeight = 120;
constexpr engine::Color kDark{0.09f, 0.1f, 0.16f, 1};

// The device face: a toolbar over the browser's rectangle.
void BuildDeviceFace(RectTransform& screen) {
  RectTransform& face = Fill(screen, "MobilePlatform");
  Backdrop(face, "Face", "ui/rounded", kDark);

  RectTransform& toolbar = Band(face, "Toolbar", kTop, kToolbarHeight);
  Backdrop(toolbar, "Face", "ui/panel/dark");
  TextButton(toolbar, "Back", "ui/button/secondary", "Back", 38, {kLeft, {20, 0}, {150, 84}, {0, 0.5f}}, nullptr);
  // Parts are packed from the left with gaps of 20: Back ends at 170, this field at 890, Go at
  // 1040 and the description at 1680. Close hangs from the right edge, so at a width of 1920 it
  // starts at 1700; a narrower toolbar would make them overlap.
  TextField(toolbar, "InputField", "Address", 32, {kLeft, {190, 0}, {700, 84}, {0, 0.5f}});
  TextButton(toolbar, "Go", "ui/button/primary", "Go", 38, {kLeft, {910, 0}, {130, 84}, {0, 0.5f}}, nullptr);
  RectTransform& descView = Node(toolbar, "DescScrollView", {kLeft, {1060, 0}, {620, 84}, {0, 0.5f}});
  RectTransform& viewport = Fill(descView, "Viewport");
  // Cuts the description off at the toolbar cell; longer text is reached by scrolling.
  viewport.gameObject().AddComponent<engine::RectMask2D>();
  engine::Text& desc = Label(viewport, "Content", "", 24, {}, TextAlign::MiddleLeft, kWhite);
  desc.rectTransform().Stretch(0, 0, 0, 0);
  desc.SetWrap(true);
  auto& scroll = descView.gameObject().AddComponent<engine::ScrollRect>();
  scroll.SetViewport(&viewport);
  scroll.SetContent(&desc.rectTransform());
  scroll.SetHorizontal(false);
  TextButton(toolbar, "Close", "ui/button/warning", "Close", 40, {kRight, {-20, 0}, {200, 84}, {1, 0.5f}}, nullptr);

  RectTransform& web = Fill(face, "WebRect");
  // The insets run left, bottom, right, top. The last one, 120 + 20, keeps the page clear of the
  // toolbar.
  web.Stretch(40, 40, 40, kToolbarHeight + 20);
  Backdrop(web, "Frame", "ui/panel/light");
  Label(web, "Hint", "The checkout opens in its own window", 44, {kCenter, {0, 0}, {1400, 80}}, TextAlign::MiddleCenter,
        kInk);
  // The live browser is copied from this node, into its place; the node itself never wakes.
  RectTransform& temp = Fill(web, "WebViewTemp");
  temp.gameObject().AddComponent<engine::webview::WebView>();
  temp.gameObject().SetActive(false);

  RectTransform& devp = Fill(face, "DevpWebRect");
  // Same sides as WebRect, but its top is at 120 + 140 = 260, which is 120 lower.
  devp.Stretch(40, 40, 40, kToolbarHeight + 140);
}

// One labelled field of the developer panel, `top` pixels below the box's top edge.
engine::InputField& Row(RectTransform& box, const char* name, const char* caption, float top, float height = 76) {
  // The caption's node gets a suffix so that the field alone answers to the bare name. `height`
  // stretches only the field, and the caption stays level with its first 76 pixels.
  Label(box, (std::string(name) + "Caption").c_str(), caption, 32, {kTopLeft, {60, -top}, {400, 76}, {0, 1}},
        TextAlign::MiddleLeft, kInk, true);
  return TextField(box, name, "", 30, {kTopLeft, {480, -top}, {1020, height}, {0, 1}});
}

// The desktop face: the page is in the system browser; the operator commits here by hand.
void BuildDeveloperPanel(RectTransform& screen) {
  // The rows below step by 96, a field of 76 and a gap of 20. The last, at 584 and 150 tall, ends
  // at 734, and the buttons start at 900 - 40 - 110 = 750, so another row needs a taller box.
  const Vec2 size{1560, 900};
  RectTransform& box = Node(screen, "Editor", {kCenter, {0, 0}, size});
  Panel(box, "Panel", "ui/panel/light", {kCenter, {0, 0}, size});
  Label(box, "Title", "Checkout (developer)", 60, {kTop, {0, -30}, {size.x - 80, 90}, {0.5f, 1}},
        TextAlign::MiddleCenter, kInk, true);
  Label(box, "Hint",
        "The page is open in your browser. Pay or cancel there, paste the address it ends on, then Commit.", 28,
        {kTop, {0, -120}, {size.x - 120, 50}, {0.5f, 1}}, TextAlign::MiddleCenter, kInk);

  // The page's address, to open it by hand when no browser came up or in another one.
  engine::InputField& url = Row(box, "url", "Checkout address", 200);
  url.SetReadOnly(true);
  // The right inset of 200 keeps the text from running under Copy, which takes 12 + 170 = 182.
  url.textComponent()->rectTransform().Stretch(20, 0, 200, 0);
  TextButton(url.rectTransform(), "Copy", "ui/button/secondary", "Copy", 34, {kRight, {-12, 0}, {170, 64}, {1, 0.5f}},
             nullptr);
  Row(box, "order_id", "Order id", 296).SetReadOnly(true);
  // This row and the next stay editable, since the operator pastes into them; the others only show
  // values.
  Row(box, "end_url", "End address", 392);
  Row(box, "url_params", "Address parameters", 488);
  engine::InputField& js = Row(box, "js", "Page scripts", 584, 150);
  js.SetReadOnly(true);
  js.textComponent()->SetWrap(true);
  js.textComponent()->SetAlignment(TextAlign::UpperLeft);
  js.textComponent()->SetFontSize(24);
  js.textComponent()->rectTransform().Stretch(20, 12, 200, 12);
  // The same name as the button in the url row, but under another field, so their paths differ.
  TextButton(js.rectTransform(), "Copy", "ui/button/secondary", "Copy", 34, {kTopRight, {-12, -12}, {170, 76}, {1, 1}},
             nullptr);

  TextButton(box, "Commit", "ui/button/primary", "Commit", 48, {kBottom, {-220, 40}, {380, 110}, {0.5f, 0}}, nullptr);
  TextButton(box, "Close", "ui/button/warning", "Close", 48, {kBottom, {220, 40}, {380, 110}, {0.5f, 0}}, nullptr);
}

}  // namespace

WebViewCanvas& BuildCheckout(RectTransform& canvas, bool embedded, bool isMobilePlatform) {
  RectTransform& screen = Fill(canvas, "WebViewCanvas");
  Backdrop(screen, "Dim", "ui/rounded", kShade);
  BuildDeviceFace(screen);
  BuildDeveloperPanel(screen);
  // Added last: it finds its parts by path when it wakes.
  auto& checkout = screen.gameObject().AddComponent<WebViewCanvas>();
  // Set on the component once it exists, so they are not there for its constructor to read.
  checkout.embedded = embedded;
  checkout.isMobilePlatform = isMobilePlatform;
  return checkout;
}

}  // namespace screens
