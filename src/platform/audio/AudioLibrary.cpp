/*
 * Keeps clips by name, each entry holding a finished clip, a recipe or a running job. Find makes a
 * clip or waits for it, MakeInBackground hands the recipe to a worker, and FindIfReady polls that
 * worker; both finders take its result through Collect. A recipe is given up when used, so one
 * that yields null is not run again.
 */
#include "platform/audio/AudioLibrary.h"

#include <chrono>

#include "platform/engine/Log.h"

namespace engine {

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // Copied first, because the assignment below empties `clip` before the key is evaluated.
  // Replacing an entry still being made waits for its worker.
  std::string name = clip->name();
  entries_[std::move(name)] = Entry{std::move(clip), nullptr, {}};
}

void AudioLibrary::AddDeferred(std::string name, Maker make) {
  entries_[std::move(name)] = Entry{nullptr, std::move(make), {}};
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.making.valid()) return Collect(it->first, entry);
  if (!entry.clip && entry.make) {
    Maker make = std::move(entry.make);
    entry.make = nullptr;
    entry.clip = make();
    if (!entry.clip) Log::Warning("the sound \"" + it->first + "\" could not be made");
  }
  return entry.clip;
}

void AudioLibrary::MakeInBackground(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end() || it->second.clip || !it->second.make) return;
  Entry& entry = it->second;
  // The async policy forces a thread; a deferred task would never report ready to FindIfReady.
  entry.making = std::async(std::launch::async, std::move(entry.make));
  entry.make = nullptr;
}

std::shared_ptr<const AudioClip> AudioLibrary::FindIfReady(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.making.valid() && entry.making.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    return Collect(it->first, entry);
  }
  return entry.clip;
}

std::shared_ptr<const AudioClip> AudioLibrary::Collect(const std::string& name, Entry& entry) {
  // get() leaves the future invalid, so later lookups go straight to entry.clip.
  entry.clip = entry.making.get();
  if (!entry.clip) Log::Warning("the sound \"" + name + "\" could not be made");
  return entry.clip;
}

void AudioLibrary::MakeAll() {
  for (auto& [name, entry] : entries_) {
    if (!entry.clip && (entry.make || entry.making.valid())) Find(name);
  }
}

std::vector<std::string> AudioLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

}  // namespace engine
