/*
 * Stretches a node over the canvas, attaches the waiting component and returns it for the caller
 * to keep.
 */
#include "monetisation/WaittingUI.h"
#include "platform/ui/RectTransform.h"
#include "scene/screens/Screens.h"
#include "scene/ui/Widgets.h"

namespace screens {

WaittingUI& BuildWaitingOverlay(engine::RectTransform& canvas) {
  engine::RectTransform& root = widgets::Fill(canvas, "WaittingUI");
  return root.gameObject().AddComponent<WaittingUI>();
}

}  // namespace screens
