/*
 * Runs coroutines in step with the frames. Start takes over a coroutine and runs it at once to its
 * first wait, Arm turns that wait into a deadline, and Tick resumes the entries that IsDue
 * accepts. Stopping only sets a flag; entries are erased in Sweep, which does nothing while a
 * coroutine is running, so an index stays good across a resume.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
  }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, const Time& time) {
  Entry entry;
  entry.id = nextId_++;
  entry.handle = routine.Release();
  entry.owner = &owner;
  entry.ownerRef = Ref<const Component>(&owner);
  RoutineId id = entry.id;
  // An empty routine still uses up an id, but nothing is stored for it.
  if (!entry.handle) return id;
  entries_.push_back(std::move(entry));
  Resume(entries_.size() - 1, time);
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& entry : entries_) {
    // Only flagged, since a routine may stop itself and its frame is then still executing.
    if (entry.id == id) entry.stopped = true;
  }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& entry : entries_) {
    // Compared by address because Scene::Destroy marks the component dead first, after which
    // ownerRef reads as null.
    if (entry.owner == &owner) entry.stopped = true;
  }
}

void RoutineScheduler::Resume(size_t index, const Time& time) {
  // The coroutine may start routines (growing the vector), so the entry is looked up again.
  Routine::Handle handle = entries_[index].handle;
  // A counter rather than a flag: a routine that starts another one resumes it inside its own
  // resume.
  ++resumeDepth_;
  handle.resume();
  --resumeDepth_;
  Entry& entry = entries_[index];
  if (handle.done()) {
    entry.stopped = true;
    return;
  }
  Arm(entry, time);
}

void RoutineScheduler::Arm(Entry& entry, const Time& time) {
  const auto& wait = entry.handle.promise().wait;
  // Even a wait of 0 seconds made in frame 10 is not due before frame 11.
  entry.suspendedInFrame = time.frameCount();
  switch (wait.kind) {
    case Routine::Wait::Kind::Scaled: entry.deadline = time.time() + wait.seconds; break;
    case Routine::Wait::Kind::Realtime: entry.deadline = time.realtimeSinceStartup() + wait.seconds; break;
    default: entry.deadline = 0; break;
  }
}

bool RoutineScheduler::IsDue(const Entry& entry, const Time& time) const {
  if (time.frameCount() <= entry.suspendedInFrame) return false;
  const auto& wait = entry.handle.promise().wait;
  switch (wait.kind) {
    case Routine::Wait::Kind::Scaled: return time.time() >= entry.deadline;
    case Routine::Wait::Kind::Realtime: return time.realtimeSinceStartup() >= entry.deadline;
    // An empty condition counts as met; calling it would throw.
    case Routine::Wait::Kind::Until: return !wait.condition || wait.condition();
    case Routine::Wait::Kind::NextFrame:
    case Routine::Wait::Kind::None: return true;
  }
  return true;
}

void RoutineScheduler::Tick(const Time& time) {
  // Routines started during this pass have already run to their first wait and are left for the
  // next Tick.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.stopped) continue;
    if (!entry.ownerRef) {
      entry.stopped = true;
      continue;
    }
    if (IsDue(entry, time)) Resume(i, time);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (resumeDepth_ > 0) return;  // a running coroutine's frame must not be destroyed under it
  // The predicate runs once per entry, so each dropped frame is destroyed once; erasing the
  // entries frees no coroutine by itself.
  auto dead = std::remove_if(entries_.begin(), entries_.end(), [](Entry& entry) {
    if (!entry.stopped && entry.ownerRef) return false;
    entry.handle.destroy();
    return true;
  });
  entries_.erase(dead, entries_.end());
}

}  // namespace engine
