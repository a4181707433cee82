#include "util/ImageSpiner.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ImageSpiner::Start() { rtf = &transform(); }

void ImageSpiner::Update() {
  if (!rtf) return;
  engine::Vec3 angles = rtf->localEulerAngles();
  angles.z += speed * time().deltaTime();
  rtf->SetLocalEulerAngles(angles);
}
