// The face of the house ads: a promotional panel over the dimmed screen, with its countdown
// and close button, and the banner strip along the bottom edge.

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/ads/HouseAdView.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"

namespace screens {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;

// The view is added first here, as the builder hands it pointers directly and nothing depends on
// node names. The panel and the banner get separate roots, so each can be shown without the other.
HouseAdView& BuildHouseAd(RectTransform& canvas) {
  RectTransform& root = Fill(canvas, "HouseAd");
  HouseAdView& view = root.gameObject().AddComponent<HouseAdView>();

  engine::CanvasGroup& full = ViewRoot(root, "FullScreen");
  view.fullScreen = &full;
  RectTransform& screen = Rect(full);
  Backdrop(screen, "Dim", "ui/rounded", {0, 0, 0, 0.8f});
  constexpr Vec2 kPanel{1400, 860};
  RectTransform& panel = Node(screen, "Panel", {kCenter, {0, 0}, kPanel});
  Panel(panel, "Frame", "ui/panel/light", {kCenter, {0, 0}, kPanel});
  view.backdrop = &Picture(panel, "Field", "", {kTop, {0, -30}, {kPanel.x - 60, 460}, {0.5f, 1}});
  // Lets the picture fill the whole 1340 by 460 field, whatever its own proportions.
  view.backdrop->SetPreserveAspect(false);
  for (size_t i = 0; i < view.pictures.size(); ++i) {
    // Index 1 falls in the middle: 0, 1, 2 give -380, 0, 380, with gaps of 80 between pictures of
    // 300. The cast comes before the subtraction because an unsigned 0 - 1 would wrap to a huge
    // number.
    const float x = (static_cast<float>(i) - 1) * 380;
    view.pictures[i] = &Picture(panel, "Picture", "", {kTop, {x, -110}, {300, 300}, {0.5f, 1}});
  }
  view.headline = &Label(panel, "Headline", "", 72, {kTop, {0, -510}, {kPanel.x - 100, 100}, {0.5f, 1}},
                         TextAlign::MiddleCenter, kInk, true);
  view.body =
      &Label(panel, "Body", "", 40, {kTop, {0, -620}, {kPanel.x - 160, 110}, {0.5f, 1}}, TextAlign::MiddleCenter, kInk);
  view.body->SetWrap(true);
  // A press anywhere on the panel is a click on the ad.
  Pressable(panel, [&view] { view.PressPanel(); });
  Label(panel, "Tag", "Ad", 30, {kBottomLeft, {40, 30}, {100, 50}, {0, 0}}, TextAlign::MiddleLeft, kInk, true);
  view.countdownTxt = &Label(panel, "Countdown", "", 36, {kBottomRight, {-40, 30}, {400, 60}, {1, 0}},
                             TextAlign::MiddleRight, kInk, true);
  // A child of the screen and not of the panel, so that closing does not also count as a click on
  // the ad. Its centre lies at (690, 420), 10 in from the panel's corner, so it hangs partly
  // outside.
  engine::Button& close =
      TextButton(screen, "Close", "ui/button/secondary", "", 0,
                 {kCenter, {kPanel.x / 2 - 10, kPanel.y / 2 - 10}, {110, 110}}, [&view] { view.PressClose(); });
  Picture(Rect(close), "Cross", "ui/icon/close", {kCenter, {0, 0}, {70, 70}}).SetRaycastTarget(false);
  // The whole button with its cross, so the view can switch both at once.
  view.closeBtn = &close.gameObject();

  engine::CanvasGroup& banner = ViewRoot(root, "Banner");
  view.banner = &banner;
  // The standard banner's 320x50 shape, along the bottom edge.
  RectTransform& strip = Node(Rect(banner), "Strip", {kBottom, {0, 0}, {1280, 200}, {0.5f, 0}});
  Panel(strip, "Back", "ui/panel/dark", {kCenter, {0, 0}, {1280, 200}});
  view.bannerTxt = &Label(strip, "Text", "", 40, {kCenter, {0, 0}, {1200, 180}}, TextAlign::MiddleCenter, kWhite, true);
  view.bannerTxt->SetWrap(true);
  // `view` is captured by reference; it sits on the root above this strip, so it lives as long as
  // the strip does.
  Pressable(strip, [&view] { view.PressBanner(); });
  return view;
}

}  // namespace screens
