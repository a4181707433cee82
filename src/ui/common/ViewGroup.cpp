/*
 * Sets a canvas group's flags for each stage of showing and hiding. Arriving and leaving do not
 * touch the alpha, which the caller's animation may be driving, and a null group is ignored.
 */
#include "ui/common/ViewGroup.h"

#include "platform/ui/CanvasGroup.h"

void SetGroupShown(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

void SetGroupArriving(engine::CanvasGroup* group) {
  if (!group) return;
  group->SetInteractable(false);
  group->SetBlocksRaycasts(true);
}

void SetGroupLeaving(engine::CanvasGroup* group) {
  if (!group) return;
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
}
