/*
 * Looks a control up by its path and clicks it; a missing or inactive one answers false without a
 * click.
 */
#include "app/PressControl.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiActions.h"

namespace app {

bool PressControl(engine::Scene& scene, const std::string& path) {
  engine::GameObject* control = scene.Find(path);
  return control && control->activeInHierarchy() && engine::ui::Click(*control);
}

}  // namespace app
