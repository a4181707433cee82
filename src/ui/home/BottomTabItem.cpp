/*
 * Changes the look of one tab button: the fill's height and colour, the lock in place of the icon,
 * and the arrow. Both slides share isSliding, which is raised before the tween and cleared when it
 * completes, and the tab bar also reads it to refuse a press.
 */
#include "ui/home/BottomTabItem.h"

#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "progress/DataManager.h"

namespace {

const ColorConfig& TabColors(const SceneContext& context) { return context.data->uiColorConfig().bottomTabItemColor; }

}  // namespace

void BottomTabItem::HighlightState() {
  // Only one slide works on the fill at a time; a call made during it is ignored, not queued.
  if (isSliding || !rectFill) return;
  isSliding = true;
  rectFill->SetColor(TabColors(*context).ButtonActive);
  scene()
      .GetSystem<engine::TweenSystem>()
      ->ScaleY(rectFill->transform(), kHighlightHeight, kSlideSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { isSliding = false; });
}

void BottomTabItem::NormalState() {
  if (isSliding || !rectFill) return;
  isSliding = true;
  scene()
      .GetSystem<engine::TweenSystem>()
      ->ScaleY(rectFill->transform(), 1.0f, kSlideSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        isSliding = false;
        // The active colour stays until the fill has shrunk back, whereas highlighting colours it
        // before it grows.
        rectFill->SetColor(TabColors(*context).UiBackground);
      });
}

// This only sets the flag and swaps the icon; the tab bar reads isLock to refuse the opening.
void BottomTabItem::Lock() {
  isLock = true;
  if (lockObj) lockObj->SetActive(true);
  if (mainIconObj) mainIconObj->SetActive(false);
}

void BottomTabItem::UnLock() {
  isLock = false;
  if (lockObj) lockObj->SetActive(false);
  if (mainIconObj) mainIconObj->SetActive(true);
}

void BottomTabItem::ShowArrow() {
  if (arrowObj) arrowObj->SetActive(true);
}

void BottomTabItem::HideArrow() {
  if (arrowObj) arrowObj->SetActive(false);
}
