#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

using RoutineId = uint64_t;

// What a routine can wait for. Scaled waits stand still while the time scale is 0; real-time
// waits do not. Every wait lasts at least until the next frame.
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

// A routine: a C++20 coroutine started by a component and resumed by the frame loop.
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ... }
//   StartRoutine(Blink());
class Routine {
 public:
  struct Wait {
    enum class Kind { None, NextFrame, Scaled, Realtime, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
  };

  struct promise_type {
    Wait wait;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w) { return Suspend({Wait::Kind::Scaled, w.seconds, {}}); }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      return Suspend({Wait::Kind::Realtime, w.seconds, {}});
    }
    std::suspend_always await_transform(NextFrame) { return Suspend({Wait::Kind::NextFrame, 0, {}}); }
    std::suspend_always await_transform(WaitUntil w) { return Suspend({Wait::Kind::Until, 0, std::move(w.condition)}); }

   private:
    std::suspend_always Suspend(Wait w) {
      wait = std::move(w);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

class Component;
class Time;

// Keeps the running routines of a scene and resumes those whose wait is over.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Component& owner, Routine routine, const Time& time);
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  // Resumes every routine whose wait has ended; routines of dead owners are dropped.
  void Tick(const Time& time);
  // Frees the coroutines of stopped routines and of dead owners now.
  void CollectStopped() { Sweep(); }
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id = 0;
    Routine::Handle handle;
    const Component* owner = nullptr;
    Ref<const Component> ownerRef;
    double deadline = 0;
    uint64_t suspendedInFrame = 0;
    bool stopped = false;
  };
  // Runs entry `index` to its next wait and records that wait; marks it stopped when done.
  void Resume(size_t index, const Time& time);
  void Arm(Entry& entry, const Time& time);
  bool IsDue(const Entry& entry, const Time& time) const;
  void Sweep();

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
