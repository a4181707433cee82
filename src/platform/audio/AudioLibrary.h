#pragma once

#include <functional>
#include <future>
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

  // The clip of that name, made now if it was deferred (waiting for it if it is being made in
  // the background); null when there is none.
  std::shared_ptr<const AudioClip> Find(std::string_view name);
  // Starts making a deferred clip on a worker thread, so that a long one (the music) keeps
  // the main thread free. A recipe made so must read nothing that another thread changes.
  void MakeInBackground(std::string_view name);
  // The clip of that name if it is ready; null while it is still being made (or when there is
  // none). It never waits, nor makes a deferred clip.
  std::shared_ptr<const AudioClip> FindIfReady(std::string_view name);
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
    // Being made in the background; its destructor waits for the worker.
    std::future<std::shared_ptr<const AudioClip>> making;
  };
  std::shared_ptr<const AudioClip> Collect(const std::string& name, Entry& entry);
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
