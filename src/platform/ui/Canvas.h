#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class RectTransform;

// The root of an interface: a screen overlay whose rectangle is the whole screen, with the
// origin at the bottom-left corner and positions in pixels. It scales from a reference
// resolution (the game's 1920 x 1080 landscape screen, where the scale is 1), either matching
// width and height by `matchWidthOrHeight` (0 width, 1 height, on a logarithmic scale), or,
// in `ScaleMode::Expand`, by whichever keeps the whole reference rectangle on the screen
// (height on screens wider than the reference, width on narrower ones). The root sits
// at the world origin, so an element's world position is its screen position in pixels.
//
// Canvases draw in order of sortingOrder (ties in order of creation), each after the one below
// it; pointers reach the top one first. A canvas placed under another canvas is drawn as part
// of that one.
class Canvas final : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{1920, 1080};
  enum class ScaleMode { MatchWidthOrHeight, Expand };

  // A new root canvas object, already fitted to the scene's screen.
  static Canvas& Create(Scene& scene, std::string name, int sortingOrder = 0);

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode);

  // Canvas pixels per screen pixel for a screen of `screenSize`.
  float ScaleFactorFor(Vec2 screenSize) const;
  float scaleFactor() const { return scaleFactor_; }
  RectTransform& rectTransform() const;
  bool isRootCanvas() const;
  // Fits the root rectangle to the screen; the toolkit calls it before input and drawing.
  void FitToScreen(Vec2 screenSize);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;

  int sortingOrder_ = 0;
  Vec2 referenceResolution_ = kReferenceResolution;
  float match_ = 0.5f;
  ScaleMode scaleMode_ = ScaleMode::MatchWidthOrHeight;
  float scaleFactor_ = 1;
  Vec2 fittedScreen_{-1, -1};
  uint64_t creationIndex_ = 0;
};

}  // namespace engine
