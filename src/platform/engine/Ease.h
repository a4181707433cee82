#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween over its duration. The curves are Robert Penner's, taken from
// tweeny's easing set; OutQuad is the default of every tween.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction at `t` in [0, 1]: 0 at 0 and 1 at 1 for every ease; the back and elastic
// eases leave [0, 1] on the way.
float Evaluate(Ease ease, float t);

// The ease by its name as written above ("OutBounce"), or none.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
