#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace engine {

class AudioSource;

// Hands `source` the clip `clipName` once the scene's AudioLibrary has made it in the
// background, and starts it then if the source plays on awake and is enabled: a long clip
// (the music) need not hold up the start.
class PlayWhenMade final : public Component {
 public:
  AudioSource* source = nullptr;
  std::string clipName;

  void Update() override;
};

}  // namespace engine
