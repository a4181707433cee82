#pragma once

#include <array>

#include "platform/engine/Math.h"
#include "ui/common/BaseView.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The top bar: the coin and gem balances, the screen title, and the arrival effects in which
// coins and gems fly into the counters before the new balance shows.
class TopView final : public BaseView {
 public:
  engine::Text* coinCacheTxt = nullptr;
  engine::Text* gemCacheTxt = nullptr;
  engine::Text* titleTxt = nullptr;
  // "+N gems" under the gem counter for a moment after a deposit is credited.
  engine::Text* gemCreditTxt = nullptr;
  static constexpr float kGemCreditSeconds = 2.5f;
  std::array<engine::Transform*, 5> coinVfx{};  // the coin icons of the arrival effect
  std::array<engine::Transform*, 2> gemVfx{};   // the gem icons
  engine::Transform* targetTrs = nullptr;       // where flying coins land
  engine::Transform* targetGemTrs = nullptr;
  engine::Transform* coinImage = nullptr;  // the counter icons that pulse
  engine::Transform* gemImage = nullptr;
  // Resting places of the effect icons, taken when the view is first activated.
  std::array<engine::Vec3, 5> localPos{};
  std::array<engine::Vec3, 2> localGemPos{};

  static constexpr float kCoinFlightSeconds = 0.5f;
  static constexpr float kCoinStagger = 0.25f;
  static constexpr float kGemFlightSeconds = 0.25f;
  static constexpr float kGemStagger = 0.15f;
  static constexpr float kPulseSeconds = 0.25f;

  void Awake() override;
  void Update() override;
  void InitView() override;
  void UpdateCoinTxt();
  void UpdateGemTxt();
  void UpdateCoinPanelVfx();
  void UpdateGemPanelVfx();
  void SetTitle(const char* title);
  void ShowGemCredit(int gems);

 private:
  // The counter icon swells and settles; `landed` runs as it settles.
  void Pulse(engine::Transform& icon, void (TopView::*landed)());
  // An icon flies to the counter; on arrival it chimes when `chime`, and the `last` one pulses
  // the counter.
  void Fly(engine::Transform& icon, engine::Vec3 rest, engine::Transform& target, float seconds, float delay,
           bool chime, bool last, void (TopView::*landed)(), engine::Transform& counterIcon);
};
