#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/SceneSystem.h"

namespace engine {

// The scene's clips by name. A clip may be given ready or as a recipe that makes it the first
// time it is looked up, so that a scene with a hundred synthesized sounds only makes those it
// plays. Reach it with `scene.GetSystem<AudioLibrary>()`.
class AudioLibrary final : public SceneSystem {
 public:
  using Maker = std::function<std::shared_ptr<const AudioClip>()>;

  // Under the clip's own name; replaces a clip of the same name.
  void Add(std::shared_ptr<const AudioClip> clip);
  void AddDeferred(std::string name, Maker make);

  // The clip of that name, made now if it was deferred; null when there is none.
  std::shared_ptr<const AudioClip> Find(std::string_view name);
  bool Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  // Makes every deferred clip now.
  void MakeAll();
  // Every name, in order.
  std::vector<std::string> Names() const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const AudioClip> clip;
    Maker make;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
