/*
 * Drives one full-screen panel and one banner strip, each with its own click handler. Presenting
 * fills the panel and starts a countdown that the frame update runs down; closing is refused until
 * it reaches zero.
 */
#include "scene/ads/HouseAdView.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/ads/HousePanels.h"

namespace {

// Changes input along with alpha, since an invisible group could otherwise still catch presses.
void Show(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

}  // namespace

void HouseAdView::Present(const HousePanel& panel, float closeAfter, Handlers handlers) {
  handlers_ = std::move(handlers);
  backdrop->SetSprite(panel.backdrop);
  for (size_t i = 0; i < pictures.size(); ++i) pictures[i]->SetSprite(panel.pictures[i]);
  headline->SetText(panel.headline);
  body->SetText(panel.body);
  secondsLeft_ = closeAfter;
  showing_ = true;
  ShowCountdown();
  Show(fullScreen, true);
}

void HouseAdView::ShowCountdown() {
  // Rounding up keeps the text from reaching zero early: 2.1 seconds left reads "Close in 3" and
  // 0.4 reads "Close in 1".
  const bool closable = secondsLeft_ <= 0;
  closeBtn->SetActive(closable);
  countdownTxt->SetText(closable ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
}

void HouseAdView::Update() {
  if (!showing_ || secondsLeft_ <= 0) return;
  secondsLeft_ -= time().unscaledDeltaTime();
  ShowCountdown();
}

void HouseAdView::PressPanel() {
  if (showing_ && handlers_.onClicked) handlers_.onClicked();
}

void HouseAdView::PressClose() {
  if (!showing_ || secondsLeft_ > 0) return;
  showing_ = false;
  Show(fullScreen, false);
  // The handlers are moved out and the panel is marked closed before the call, so onClosed can
  // present another ad without its new handlers being cleared.
  Handlers ended = std::move(handlers_);
  handlers_ = {};
  if (ended.onClosed) ended.onClosed();
}

void HouseAdView::ShowBanner(const HousePanel& panel, std::function<void()> onClicked) {
  onBannerClicked_ = std::move(onClicked);
  bannerTxt->SetText(std::string(panel.headline) + " \u2014 " + panel.body);
  Show(banner, true);
}

void HouseAdView::HideBanner() {
  onBannerClicked_ = nullptr;
  Show(banner, false);
}

void HouseAdView::PressBanner() {
  if (onBannerClicked_) onBannerClicked_();
}
