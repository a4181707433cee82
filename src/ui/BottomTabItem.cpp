/*
 * Holds the state of one tab button: highlight changes are ignored while the tab slides, and a
 * lock swaps the main icon for the lock object. Objects not set are skipped.
 */
#include "ui/BottomTabItem.h"

#include "platform/engine/GameObject.h"

void BottomTabItem::HighlightState() {
  if (isSliding) return;
  isHighlighted = true;
}

void BottomTabItem::NormalState() {
  if (isSliding) return;
  isHighlighted = false;
}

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
