/*
 * Advances the element's z angle on each Update, through the RectTransform found in Start or,
 * without one, the component's own transform.
 */
#include "util/ImageSpiner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

void ImageSpiner::Start() { rtf = engine::RectTransform::Of(gameObject()); }

void ImageSpiner::Update() {
  // The element's rotation is its Transform's, beside the rectangle.
  engine::Transform& node = rtf ? rtf->transform() : transform();
  engine::Vec3 angles = node.localEulerAngles();
  // Scaling by the frame time keeps the speed independent of frame rate: a 0.05 s frame turns -10
  // degrees.
  angles.z += speed * time().deltaTime();
  node.SetLocalEulerAngles(angles);
}
