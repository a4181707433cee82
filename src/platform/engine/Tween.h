#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ease.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneSystem.h"

// Tweens: values animated over time by the TweenSystem of a scene.
//
//   auto* tweens = scene.GetSystem<engine::TweenSystem>();
//   tweens->LocalMoveY(arrow, arrow.localPosition().y - 100, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
//   tweens->To(group, [&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.0f, 0.1f)
//       .SetEase(engine::Ease::Linear)
//       .OnComplete([&] { group.interactable = true; });
//
// Timing rules:
// - A tween belongs to the object it animates (its target) and dies with it: once the target
//   is destroyed the tween is killed without running any callback.
// - Tweens advance in the frame loop's late phase, after Update and the routines. A tween made
//   during a frame (in Update, in a routine, or in another tween's callback) counts time from
//   the next frame on; so a tween started from an OnComplete starts in the next frame, and a
//   0.25 s tween made before frame 1 shows its end value after frame 15 at 60 frames a second.
// - The start value is read when the tween starts, that is when its delay has passed; OnStart
//   runs then. OnComplete runs once, after the end value has been set.
// - Tweens run on the scene's scaled time, so a time scale of 0 holds them; SetIgnoreTimeScale
//   makes one run on unscaled time.
// - Loops: SetLoops(n) plays n passes, -1 for endless. Restart jumps back to the start value,
//   Yoyo plays every second pass backwards, Incremental moves on from where the last pass
//   ended. A tween of zero duration completes when it starts, whatever its loops.
//
// Handles (Tween, Sequence) are small values: an index into the system and a generation.
// Every call on a handle whose tween has ended does nothing, so a handle may be kept and
// killed later without checks. Handles must not outlive the scene's systems; the scene
// destroys its objects (and their OnDestroy hooks) before its systems.
namespace engine {

class Transform;
class Scene;
class TweenSystem;

enum class LoopType { Restart, Yoyo, Incremental };

// How a path runs from point to point.
enum class PathType {
  Linear,      // straight segments
  CatmullRom,  // a curve through every point
};

struct PathOptions {
  PathType type = PathType::Linear;
  // Samples per segment with which a curved path is measured and followed; straight
  // segments are exact at any resolution.
  int resolution = 10;
  // Points are local positions (relative to the parent) rather than world positions.
  bool local = false;
};

// The value `t` of the way from `a` to `b`, for every type a tween can animate: whatever has
// a Lerp(a, b, t) in reach (floats, Vec3, Color, ...), or else a + (b - a) * t. `t` may leave
// [0, 1] (overshooting eases, incremental loops). The ends are exact.
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
  } else if constexpr (requires {
                         { Lerp(a, b, t) } -> std::convertible_to<T>;
                       }) {
    return static_cast<T>(Lerp(a, b, t));
  } else {
    return static_cast<T>(a + (b - a) * t);
  }
}

namespace tween_detail {

class SequenceCore;

// One tween's timing; subclasses say what it animates. Internal to the tween system.
class Core {
 public:
  virtual ~Core() = default;

  // Reads the start state; called once, when the tween first starts after its delay.
  virtual void Capture() {}
  // Shows the state `fraction` of the way from the start to the end.
  virtual void Apply(float /*fraction*/) {}
  // Shows pass `loop` at `u` (0..1) of its duration, as the loop type says.
  virtual void RenderLoop(int loop, double u);
  // Back to the start state, with its callbacks armed again (a sequence restarting a loop).
  virtual void Reset();
  // Arms the completion callbacks again without moving anything.
  virtual void Rearm() { completed = false; }

  // Runs the tween to `t` seconds after it was made, its delay included.
  void Goto(double t);
  // Starts it if it never did, shows the end of its last pass (an endless tween: of the pass
  // it is in) and runs OnComplete if it has not run.
  void Complete();
  // Delay plus every pass; one pass for an endless tween.
  double Span() const { return delay + static_cast<double>(loops < 0 ? 1 : loops) * duration; }

  Ref<const Object> target;
  const Object* targetId = nullptr;  // for KillAll; null for tweens bound to nothing
  double duration = 0;
  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool ignoreTimeScale = false;
  std::function<void()> onStart;
  std::function<void()> onComplete;

  double elapsed = 0;   // own clock of a tween that is not in a sequence
  double lastTime = 0;  // the time of the last Goto
  uint64_t createdFrame = 0;
  uint32_t slot = 0;
  SequenceCore* parent = nullptr;  // the sequence it plays in
  int currentLoop = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;

 private:
  void MarkCompleted();
};

template <class T, class Get, class Set>
class ValueCore final : public Core {
 public:
  ValueCore(Get getter, Set setter, T end) : get_(std::move(getter)), set_(std::move(setter)), end_(std::move(end)) {}
  void Capture() override { start_ = static_cast<T>(get_()); }
  void Apply(float fraction) override { set_(TweenLerp(start_, end_, fraction)); }

 private:
  Get get_;
  Set set_;
  T start_{};
  T end_;
};

}  // namespace tween_detail

// A handle to a tween. Setters return the handle, so they chain; set everything in the frame
// the tween is made.
class Tween {
 public:
  Tween() = default;

  // True from its making until it completes or is killed.
  bool IsActive() const;
  // Ends the tween at once. With `complete` it first jumps to its end state and runs its
  // OnComplete (and OnStart, if it had not started); otherwise no callback runs.
  void Kill(bool complete = false) const;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `loops` passes, -1 for endless; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  // Length of one pass, in seconds; 0 for an ended tween.
  float duration() const;

 protected:
  friend class TweenSystem;
  friend class Sequence;
  Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  tween_detail::Core* core() const;

  TweenSystem* system_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A tween made of tweens on a timeline: Append puts a tween after everything so far, Join
// runs it together with the last appended one, Insert at a given time; intervals and
// callbacks take their place the same way. A tween put into a sequence leaves the system's
// own list and is played by the sequence (its delay and loops count inside the sequence;
// endless loops are played once). The sequence itself is a tween: delay, loops (Restart and
// Yoyo; Incremental plays as Restart), callbacks, kill with its target. Its ease is Linear
// unless set. Callbacks of the timeline run when the playhead passes them forwards.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  // clang-format off
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetIgnoreTimeScale(bool ignore = true) { Tween::SetIgnoreTimeScale(ignore); return *this; }
  Sequence& OnStart(std::function<void()> callback) { Tween::OnStart(std::move(callback)); return *this; }
  Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
  // clang-format on

 private:
  friend class TweenSystem;
  Sequence(TweenSystem* system, uint32_t slot, uint32_t generation) : Tween(system, slot, generation) {}
  tween_detail::SequenceCore* sequence() const;
};

// The scene's tweens, advanced once a frame in the late phase. Add it with
// `scene.AddSystem<TweenSystem>(scene)` and reach it with `scene.GetSystem<TweenSystem>()`.
// Running tweens cost no allocation per frame.
class TweenSystem final : public SceneSystem {
 public:
  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void LateFrame() override;
  // One advance of every running tween by the given times (LateFrame passes the frame's).
  void Advance(float deltaTime, float unscaledDeltaTime);

  // Animates any value of `target` from what `getter` returns when the tween starts to
  // `endValue`, writing it through `setter`. The value type needs a Lerp (see TweenLerp).
  // This is the base of every specific tween, such as a sprite's colour or a group's alpha.
  template <class T, class Get, class Set>
  Tween To(const Object& target, Get getter, Set setter, T endValue, float duration) {
    return Add(std::make_unique<tween_detail::ValueCore<T, Get, Set>>(std::move(getter), std::move(setter),
                                                                      std::move(endValue)),
               &target, duration);
  }

  // Transform tweens; their target is the transform's object.
  Tween Move(Transform& transform, Vec3 worldEnd, float duration);
  Tween LocalMove(Transform& transform, Vec3 localEnd, float duration);
  Tween LocalMoveX(Transform& transform, float x, float duration);
  Tween LocalMoveY(Transform& transform, float y, float duration);
  Tween LocalMoveZ(Transform& transform, float z, float duration);
  Tween Scale(Transform& transform, float uniformEnd, float duration);
  Tween Scale(Transform& transform, Vec3 end, float duration);
  Tween ScaleX(Transform& transform, float x, float duration);
  Tween ScaleY(Transform& transform, float y, float duration);
  Tween ScaleZ(Transform& transform, float z, float duration);
  // Turns the local z angle to `degrees` the short way round.
  Tween RotateZ(Transform& transform, float degrees, float duration);
  // Moves along `points` from wherever the object is when the tween starts, through every
  // point in order, at an even speed along the path. The points are copied.
  Tween Path(Transform& transform, std::vector<Vec3> points, float duration, PathOptions options = {});

  // An empty sequence bound to nothing, or to `target` (killed with it).
  Sequence CreateSequence();
  Sequence CreateSequence(const Object& target);

  // Kills every tween (sequences and tweens inside them included) whose target is `target`;
  // returns how many. With `complete` each first jumps to its end, as Kill(true) does.
  int KillAll(const Object& target, bool complete = false);
  // Running tweens and sequences, not counting those inside sequences.
  int ActiveCount() const;

 private:
  friend class Tween;
  friend class Sequence;

  struct Slot {
    std::unique_ptr<tween_detail::Core> core;
    uint32_t generation = 1;
  };

  Tween Add(std::unique_ptr<tween_detail::Core> core, const Object* target, float duration);
  tween_detail::Core* Lookup(uint32_t slot, uint32_t generation) const;
  void Kill(tween_detail::Core& core, bool complete);
  // Moves `child` into `sequence` at time `at`; false (and a warning) when it cannot go there.
  bool Nest(tween_detail::SequenceCore& sequence, tween_detail::Core& child, double at);
  void Collect();
  void Free(uint32_t slot);

  Scene& scene_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> running_;  // top-level tweens in the order they were made
};

}  // namespace engine
