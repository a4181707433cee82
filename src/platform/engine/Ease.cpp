/*
 * Turns an Ease value into a curve from 0 to 1 and converts between Ease values and their names.
 * Evaluate picks the matching tweeny function in a switch, while both name lookups scan the one
 * table kNames, so the two directions cannot disagree. A new curve therefore needs a case in the
 * switch and a row in the table, whose declared size of 31 must grow with it.
 */
#include "platform/engine/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <utility>

namespace engine {
namespace {

using E = tweeny::easing;

// clang-format off
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};
// clang-format on

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact, whatever rounding the curve formulas have there.
  if (t <= 0) return 0;
  // Progress beyond the range is clamped as well, so a caller that overshoots its duration still
  // lands on the end value.
  if (t >= 1) return 1;
  // Each curve runs from 0.0f to 1.0f, so the result is a fraction the caller can scale to its own
  // range. InQuad at t = 0.5 gives 0.25, for example.
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    // The back and elastic curves leave the range 0 to 1 on their way: OutBack at t = 0.5 gives
    // about 1.09. Code that uses the result must cope with values outside the range.
    case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
    case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
  }
  // Reached only by a value without a case above, which then moves linearly.
  return t;
}

// The match is exact, including case: "InQuad" is found, "inquad" gives nullopt, and the caller
// decides on a default.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, text] : kNames) {
    if (text == name) return ease;
  }
  return std::nullopt;
}

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
  for (const auto& [e, text] : kNames) {
    if (e == ease) return text;
  }
  // The fallback name agrees with Evaluate, which treats a value it does not know as linear.
  return "Linear";
}

}  // namespace engine
