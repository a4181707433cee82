#pragma once

#include <array>
#include <functional>

#include "platform/engine/Component.h"

struct HousePanel;

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The full-screen face of a house ad and the banner strip: a promotional panel over a dimmed
// screen, a countdown, and a close button once the countdown has run out. It counts in
// unscaled time, so a paused game still lets the ad end.
class HouseAdView final : public engine::Component {
 public:
  struct Handlers {
    std::function<void()> onClicked;
    std::function<void()> onClosed;
  };

  // Set by the builder.
  engine::CanvasGroup* fullScreen = nullptr;
  engine::Image* backdrop = nullptr;
  std::array<engine::Image*, 3> pictures{};
  engine::Text* headline = nullptr;
  engine::Text* body = nullptr;
  engine::Text* countdownTxt = nullptr;
  engine::GameObject* closeBtn = nullptr;
  engine::CanvasGroup* banner = nullptr;
  engine::Text* bannerTxt = nullptr;

  bool IsShowing() const { return showing_; }
  float SecondsLeft() const { return secondsLeft_; }

  // Shows `panel` full screen; the close button appears after `closeAfter` seconds.
  void Present(const HousePanel& panel, float closeAfter, Handlers handlers);
  void ShowBanner(const HousePanel& panel, std::function<void()> onClicked);
  void HideBanner();

  // The button handlers.
  void PressPanel();
  void PressClose();
  void PressBanner();

  void Update() override;

 private:
  void ShowCountdown();
  bool showing_ = false;
  float secondsLeft_ = 0;
  Handlers handlers_;
  std::function<void()> onBannerClicked_;
};
