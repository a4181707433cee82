/*
 * Advances the tweens of a scene: Advance adds the frame's step to the clock of a top-level tween
 * and passes it to Goto, which splits the time into a pass number and a fraction that RenderLoop
 * eases and shows through Apply. A sequence is a tween too, whose RenderLoop moves a playhead and
 * calls Goto on its steps, so nested tweens follow the sequence's clock instead of their own.
 * Handles find a tween by slot and generation. Ending a tween only sets its killed flag; Collect
 * frees the memory once the pass is over, so a core stays valid while its callbacks run.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace tween_detail {
namespace {

// Frame times are floats summed into doubles; an end this close counts as reached, so that
// five 0.02 s frames finish a 0.1 s tween.
constexpr double kEndTolerance = 1e-5;

void Fire(const std::function<void()>& callback) {
  // Calling an empty std::function would throw, and a tween need not have callbacks.
  if (!callback) return;
  // A callback may replace itself (or kill its tween) while it runs.
  std::function<void()> call = callback;
  call();
}

}  // namespace

// Yoyo mirrors the time before easing, so an odd pass retraces the curve: a quarter into pass 1 it
// evaluates the ease at 0.75. Incremental adds the pass number, so halfway through pass 2 a linear
// ease gives fraction 2.5, and Apply must accept values above 1.
void Core::RenderLoop(int loop, double u) {
  currentLoop = loop;
  const auto t = static_cast<float>(u);
  switch (loopType) {
    case LoopType::Restart: Apply(Evaluate(ease, t)); break;
    case LoopType::Yoyo: Apply(Evaluate(ease, loop % 2 ? 1 - t : t)); break;
    case LoopType::Incremental: Apply(static_cast<float>(loop) + Evaluate(ease, t)); break;
  }
}

// Before the start nothing has been captured, so there is no start value to show. `started` stays
// set: a sequence's next pass reuses the captured start and does not run OnStart again.
void Core::Reset() {
  if (started) RenderLoop(0, 0);
  currentLoop = 0;
  completed = false;
}

// The flags are set before the callback runs, so an OnComplete that kills its own tween with
// `complete` does not run a second time.
void Core::MarkCompleted() {
  if (completed) return;
  completed = true;
  if (!parent) killed = true;  // a tween of its own ends here; one in a sequence may loop again
  Fire(onComplete);
}

// With delay 0.5, duration 2 and 3 loops, t = 5 gives played = 4.5 and passes = 2.25, which is
// pass 2 at 0.25; from t = 6.5 the tween is complete.
void Core::Goto(double t) {
  lastTime = t;
  if (t < delay) {
    if (started) RenderLoop(0, 0);  // a sequence playing backwards through the delay
    return;
  }
  if (!started) {
    started = true;
    // The start value is read before OnStart runs, so changes made by that callback do not alter
    // it. The duration is used only further down because a sequence may lengthen it in Capture.
    Capture();
    Fire(onStart);
    if (killed) return;
  }
  const double played = t - delay;
  // Avoids dividing by zero below. An endless tween ends here as well, showing pass 0.
  if (duration <= 0) {
    RenderLoop(std::max(loops, 1) - 1, 1);
    MarkCompleted();
    return;
  }
  // The end is shown as the last pass at 1. By plain division, 3 passes of 2 s would at 6 s become
  // pass 3 at 0, which under Restart is the start value.
  if (loops >= 0 && played >= loops * duration - kEndTolerance) {
    RenderLoop(loops - 1, 1);
    MarkCompleted();
    return;
  }
  const double passes = played / duration;
  const double whole = std::floor(passes);
  RenderLoop(static_cast<int>(whole), passes - whole);
}

void Core::Complete() {
  if (!started) {
    started = true;
    Capture();
    Fire(onStart);
    if (killed) return;
  }
  // An endless tween ends the pass it is in: with delay 0.2, duration 2 and last time 3.2, played
  // is 3 and the pass is 1. The clamp to 0 covers a tween still in its delay.
  int last = loops - 1;
  if (loops < 0) {
    const double played = std::max(0.0, lastTime - delay);
    last = duration > 0 ? static_cast<int>(std::floor(played / duration)) : 0;
  }
  currentLoop = last;  // straight to that pass: the passes in between are skipped
  RenderLoop(last, 1);
  MarkCompleted();
}

// A timeline of tweens and callbacks.
class SequenceCore final : public Core {
 public:
  struct Step {
    double at = 0;
    Core* tween = nullptr;  // owned by the system's slot; null for a callback
    std::function<void()> callback;
    bool fired = false;
    double last = -1;  // the step's own time at the last update; below 0 before it began
  };

  // The duration only grows, and steps keep their places. If a 1 s tween at 0 gets a 0.5 s delay
  // after being appended, the length becomes at least 1.5 while a step appended after it still
  // starts at 1.
  void Capture() override {
    // Steps may have changed their delay or loops since they were put in.
    for (const Step& step : steps) {
      if (step.tween) duration = std::max(duration, step.at + step.tween->Span());
    }
  }

  // The ease bends the playhead's time, and the clamp keeps an overshooting ease inside the
  // timeline. On a change of pass the old one is played to its end first: with duration 2, going
  // from 1.9 to 2.1 seeks to 2, rewinds and seeks to 0.1, so callbacks near the end still fire.
  void RenderLoop(int loop, double u) override {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double eased =
        std::clamp(static_cast<double>(Evaluate(ease, static_cast<float>(backwards ? 1 - u : u))), 0.0, 1.0);
    if (loop != currentLoop) {
      // Finish the pass that ended, then set up the new one.
      const bool wasBackwards = loopType == LoopType::Yoyo && currentLoop % 2 == 1;
      Seek(wasBackwards ? 0 : duration);
      // Yoyo turns round where it is, so nothing is rewound; callbacks are armed only before a
      // forward pass, as they do not fire backwards.
      if (loopType != LoopType::Yoyo) ResetSteps();
      else if (!backwards) RearmSteps();
      currentLoop = loop;
    }
    Seek(eased * duration);
  }

  void Reset() override {
    ResetSteps();
    currentLoop = 0;
    completed = false;
  }

  void Rearm() override {
    completed = false;
    RearmSteps();
  }

  // An unmoved playhead counts as forwards, so a callback at 0 fires on the first seek to 0. Going
  // backwards visits the steps in reverse, so where two steps animate one value, the earlier one
  // writes last.
  void Seek(double to) {
    const bool forwards = to >= position;
    position = to;
    if (forwards) {
      for (size_t i = 0; i < steps.size(); ++i) Visit(i, to, true);
    } else {
      for (size_t i = steps.size(); i-- > 0;) Visit(i, to, false);
    }
  }

  std::vector<Step> steps;
  double lastStart = 0;  // where the last appended or joined tween starts
  double position = 0;   // the playhead within the current pass

 private:
  // Steps may be added by callbacks while the sequence runs, so they are reached by index.
  void Visit(size_t index, double to, bool forwards) {
    // This reference goes stale if a callback adds steps and the vector reallocates. So `fired`
    // and `last` are written before any callback can run, and the step is not touched afterwards.
    Step& step = steps[index];
    const double local = to - step.at;
    if (!step.tween) {
      if (forwards && !step.fired && local >= -kEndTolerance) {
        step.fired = true;
        Fire(step.callback);
      }
      return;
    }
    Core& tween = *step.tween;
    if (tween.killed) return;
    if (tween.targetId && !tween.target) {
      tween.killed = true;  // its object is gone; the rest of the timeline plays on
      return;
    }
    const double span = tween.Span();
    const double last = step.last;
    // Only a step the playhead is in, or has just crossed, is touched; the others keep
    // whatever the steps around them set.
    const bool before = forwards ? local < 0 && last < 0 : local <= 0 && last <= 0;
    // For a step at 1 with span 2, moving the playhead from 2.8 to 3.5 gives last = 1.8 and local
    // = 2.5, so it is run once more, clamped to 2, and completes. The next update finds both
    // beyond the span and leaves it alone.
    const bool after = local >= span && last >= span;
    if (before || after) return;
    step.last = local;
    tween.Goto(std::clamp(local, 0.0, span));
  }

  // Runs in reverse so the first step's start value wins: after moves from 0 to 5 and 5 to 9, it
  // writes 5, then 0. A `last` of -1 marks a step as not begun.
  void ResetSteps() {
    for (size_t i = steps.size(); i-- > 0;) {
      Step& step = steps[i];
      if (step.tween && !step.tween->killed) step.tween->Reset();
      step.fired = false;
      step.last = -1;
    }
    position = 0;
  }

  void RearmSteps() {
    for (Step& step : steps) {
      if (step.tween && !step.tween->killed) step.tween->Rearm();
      step.fired = false;
    }
  }
};

}  // namespace tween_detail

using tween_detail::Core;
using tween_detail::SequenceCore;

// --- Handles -------------------------------------------------------------------------------

Core* Tween::core() const { return system_ ? system_->Lookup(slot_, generation_) : nullptr; }

// The target is checked besides the flag because a lost target is only marked as killed at a later
// update. A nested tween is also inactive once a sequence around it has ended.
bool Tween::IsActive() const {
  Core* c = core();
  if (!c) return false;
  for (const Core* p = c; p; p = p->parent) {
    if (p->killed || (p->targetId && !p->target)) return false;
  }
  return true;
}

void Tween::Kill(bool complete) const {
  if (Core* c = core()) system_->Kill(*c, complete);
}

Tween& Tween::SetDelay(float seconds) {
  if (Core* c = core()) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (Core* c = core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Core* c = core()) {
    if (loops < 0 && c->parent) {
      Log::Warning("an endless tween inside a sequence plays once");
      loops = 1;
    }
    // Keeps `loops` at -1 or at least 1, which Goto and Complete rely on when they compute the
    // last pass.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (Core* c = core()) c->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (Core* c = core()) c->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Core* c = core()) c->onComplete = std::move(callback);
  return *this;
}

float Tween::duration() const {
  Core* c = core();
  return c ? static_cast<float>(c->duration) : 0.0f;
}

// The cast holds because handles of this type with a system are made only by CreateSequence, and
// the generation check rejects a reused slot.
SequenceCore* Sequence::sequence() const { return static_cast<SequenceCore*>(core()); }

// After appending tweens of 1 s and 0.5 s, lastStart is 1 and the duration 1.5, so a Join starts
// at 1 and the next Append at 1.5.
Sequence& Sequence::Append(Tween tween) {
  SequenceCore* s = sequence();
  Core* child = tween.core();
  if (s && child && system_->Nest(*s, *child, s->duration)) s->lastStart = s->steps.back().at;
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  SequenceCore* s = sequence();
  Core* child = tween.core();
  if (s && child) system_->Nest(*s, *child, s->lastStart);
  return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
  SequenceCore* s = sequence();
  Core* child = tween.core();
  if (s && child && system_->Nest(*s, *child, std::max(0.0f, at))) s->lastStart = s->steps.back().at;
  return *this;
}

// An interval adds no step, only length. With a duration of 2, an interval of 0.5 lets a Join
// start at 2 and the next Append at 2.5.
Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* s = sequence()) {
    s->lastStart = s->duration;
    s->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (SequenceCore* s = sequence()) return InsertCallback(static_cast<float>(s->duration), std::move(callback));
  return *this;
}

// The duration is stretched to `at` so the playhead can reach the callback. lastStart is left
// alone, so a later Join still runs beside the last tween.
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (SequenceCore* s = sequence()) {
    SequenceCore::Step step;
    step.at = std::max(0.0f, at);
    step.callback = std::move(callback);
    s->duration = std::max(s->duration, step.at);
    s->steps.push_back(std::move(step));
  }
  return *this;
}

// --- The system ----------------------------------------------------------------------------

TweenSystem::TweenSystem(Scene& scene) : scene_(scene) {}

TweenSystem::~TweenSystem() = default;

void TweenSystem::LateFrame() { Advance(scene_.time().deltaTime(), scene_.time().unscaledDeltaTime()); }

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  const uint64_t frame = scene_.time().frameCount();
  // Tweens made by callbacks during the pass are appended and wait for the next frame.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    // Callbacks may add tweens and grow slots_, but that moves only the owning pointers, so this
    // raw pointer stays good.
    Core* c = slots_[running_[i]].core.get();
    if (c->killed || c->parent) continue;
    if (c->targetId && !c->target) {
      c->killed = true;
      continue;
    }
    if (c->createdFrame >= frame) continue;
    const float step = c->ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (step <= 0) continue;
    c->elapsed += step;
    c->Goto(c->elapsed);
  }
  Collect();
}

Tween TweenSystem::Add(std::unique_ptr<Core> core, const Object* target, float duration) {
  core->target = Ref<const Object>(target);
  // Keeps the address after `target` has become null, which tells a lost target from a tween bound
  // to nothing.
  core->targetId = target;
  core->duration = std::max(0.0f, duration);
  core->createdFrame = scene_.time().frameCount();
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  core->slot = slot;
  slots_[slot].core = std::move(core);
  running_.push_back(slot);
  return Tween(this, slot, slots_[slot].generation);
}

Core* TweenSystem::Lookup(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
  return slots_[slot].core.get();
}

// With the target gone, completing would write to a destroyed object, so it is skipped. The flag
// is set last because Complete stops after OnStart when it finds the tween killed.
void TweenSystem::Kill(Core& core, bool complete) {
  if (core.killed) return;
  if (complete && (!core.targetId || core.target)) core.Complete();
  core.killed = true;
}

bool TweenSystem::Nest(SequenceCore& sequence, Core& child, double at) {
  bool loops = false;
  // Walks up from the sequence to its outermost parent; finding the child there means nesting
  // would close a circle.
  for (const Core* p = &sequence; p; p = p->parent) loops = loops || p == &child;
  if (loops || child.parent || child.killed || sequence.killed) {
    Log::Warning("a tween can go into one sequence only, once, and not into itself");
    return false;
  }
  if (child.loops < 0) {
    Log::Warning("an endless tween inside a sequence plays once");
    child.loops = 1;
  }
  child.parent = &sequence;
  child.elapsed = 0;
  SequenceCore::Step step;
  step.at = at;
  step.tween = &child;
  sequence.duration = std::max(sequence.duration, at + child.Span());
  sequence.steps.push_back(std::move(step));
  return true;
}

Sequence TweenSystem::CreateSequence() {
  Tween t = Add(std::make_unique<SequenceCore>(), nullptr, 0);
  // A linear ease keeps the steps at their own speed, since the sequence's ease bends the time of
  // the whole timeline.
  t.core()->ease = Ease::Linear;
  return Sequence(this, t.slot_, t.generation_);
}

Sequence TweenSystem::CreateSequence(const Object& target) {
  Tween t = Add(std::make_unique<SequenceCore>(), &target, 0);
  t.core()->ease = Ease::Linear;
  return Sequence(this, t.slot_, t.generation_);
}

int TweenSystem::KillAll(const Object& target, bool complete) {
  int killed = 0;
  // Slots appended by completion callbacks lie beyond this count and are not visited.
  const size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    Core* c = slots_[i].core.get();
    if (!c || c->killed || c->targetId != &target) continue;
    Kill(*c, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::ActiveCount() const {
  int active = 0;
  for (uint32_t slot : running_) {
    const Core* c = slots_[slot].core.get();
    if (!c->killed && !c->parent) ++active;
  }
  return active;
}

// A nested tween only leaves the list here; its core lives until its sequence is freed, because
// the steps point to it. The null check covers a child whose sequence was freed earlier in this
// same sweep.
void TweenSystem::Collect() {
  std::erase_if(running_, [this](uint32_t slot) {
    Core* c = slots_[slot].core.get();
    if (!c || c->parent) return true;  // its sequence plays it now (or freed it already)
    if (!c->killed) return false;
    Free(slot);
    return true;
  });
}

// Children go first, while the step list still exists. Raising the generation makes old handles
// miss when the slot is reused.
void TweenSystem::Free(uint32_t slot) {
  Slot& s = slots_[slot];
  if (auto* sequence = dynamic_cast<SequenceCore*>(s.core.get())) {
    for (const SequenceCore::Step& step : sequence->steps) {
      if (step.tween) Free(step.tween->slot);
    }
  }
  s.core.reset();
  ++s.generation;
  freeSlots_.push_back(slot);
}

}  // namespace engine
