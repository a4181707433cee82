#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace app {

// Presses the control at `path` as a finger would, if it is on show; answers whether the press
// landed on it.
bool PressControl(engine::Scene& scene, const std::string& path);

}  // namespace app
