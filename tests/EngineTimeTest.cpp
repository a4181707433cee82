/*
 * Tests how the frame loop turns the backend's frame time into game time, fixed steps and routine
 * wake-ups. A frame's duration is capped and scaled, then paid out as FixedUpdate calls of 0.02 s.
 * StepCounter counts those calls, and the routines write marks into vectors owned by the test,
 * which show when each one resumed.
 */
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct StepCounter : Component {
  int steps = 0;
  float lastStepDelta = 0;
  void FixedUpdate() override {
    ++steps;
    lastStepDelta = time().deltaTime();
  }
};

// Owns the routines of a test; what they record outlives the object.
struct Runner : Component {};

// Marks real time even after a scaled wait, so a test can tell how long a pause held the routine
// up. The vector is held by reference across the wait and must outlive the routine.
Routine WaitThenMark(Runner& r, std::vector<double>& marks, float seconds, bool realtime) {
  if (realtime) co_await WaitForSecondsRealtime{seconds};
  else co_await WaitForSeconds{seconds};
  marks.push_back(r.time().realtimeSinceStartup());
}

Routine MarkEveryFrame(Runner& r, std::vector<double>& marks, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Marks before waiting, so the first mark is made inside StartRoutine itself.
    marks.push_back(static_cast<double>(r.time().frameCount()));
    co_await NextFrame{};
  }
}

}  // namespace

class Timing : public EngineFixture {};

TEST_F(Timing, FixedStepsOfTwentyMillisecondsComeOutOfTheAccumulatedTime) {
  auto& counter = scene.CreateObject("c").AddComponent<StepCounter>();
  Seconds(1.0);
  EXPECT_EQ(counter.steps, 50);
  EXPECT_FLOAT_EQ(counter.lastStepDelta, 0.02f);

  // A 1/60 s frame holds no step or one; an 0.05 s frame holds two.
  backend = HeadlessBackend(0.05);
  int before = counter.steps;
  Frame();
  // 0.05 / 0.02 gives two steps and leaves 0.01 s for later frames.
  EXPECT_EQ(counter.steps - before, 2);
  EXPECT_EQ(loop.fixedStepsLastFrame(), 2);
}

TEST_F(Timing, TimeScaleZeroStopsScaledTimeAndPhysicsStepsButNotRealTime) {
  auto& counter = scene.CreateObject("c").AddComponent<StepCounter>();
  scene.time().SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_EQ(scene.time().time(), 0);
  EXPECT_NEAR(scene.time().realtimeSinceStartup(), 1.0, 1e-6);
  EXPECT_NEAR(scene.time().unscaledTime(), 1.0, 1e-6);
}

TEST_F(Timing, ALongStallIsClampedToTheMaximumFrameTime) {
  auto& counter = scene.CreateObject("c").AddComponent<StepCounter>();
  backend = HeadlessBackend(5.0);
  Frame();
  EXPECT_NEAR(scene.time().deltaTime(), Time::kDefaultMaximumDeltaTime, 1e-6);
  // Sixteen steps make 0.32 s; an uncapped five seconds would need 250.
  EXPECT_EQ(counter.steps, 16);
}

TEST_F(Timing, ScaledWaitsFreezeUnderTimeScaleZeroWhileRealTimeWaitsRunOn) {
  auto& runner = scene.CreateObject("r").AddComponent<Runner>();
  std::vector<double> scaled, real;
  runner.StartRoutine(WaitThenMark(runner, scaled, 0.5f, false));
  runner.StartRoutine(WaitThenMark(runner, real, 0.5f, true));
  scene.time().SetTimeScale(0);
  Seconds(1);
  EXPECT_TRUE(scaled.empty());
  ASSERT_EQ(real.size(), 1u);
  // Routines resume on frames, so a wait may end up to one frame late.
  EXPECT_NEAR(real[0], 0.5, 1.0 / 60 + 1e-9);
  scene.time().SetTimeScale(1);
  Seconds(0.6);
  ASSERT_EQ(scaled.size(), 1u);
  // One real second paused plus 0.5 s of scaled waiting.
  EXPECT_NEAR(scaled[0], 1.5, 1.0 / 60 + 1e-9);
}

TEST_F(Timing, RoutinesRunAtOnceToTheirFirstWaitAndResumeOncePerFrame) {
  auto& runner = scene.CreateObject("r").AddComponent<Runner>();
  std::vector<double> marks;
  runner.StartRoutine(MarkEveryFrame(runner, marks, 3));
  EXPECT_EQ(marks, (std::vector<double>{0}));
  Frames(5);
  // The third wait ends on frame 3, where the loop finishes without another mark.
  EXPECT_EQ(marks, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(scene.routines().Count(), 0u) << "a finished routine is freed";
}

TEST_F(Timing, RoutinesEndWithTheirObjectAndWhenItIsDeactivated) {
  auto& dying = scene.CreateObject("dying").AddComponent<Runner>();
  auto& sleeping = scene.CreateObject("sleeping").AddComponent<Runner>();
  std::vector<double> dyingMarks, sleepingMarks;
  dying.StartRoutine(MarkEveryFrame(dying, dyingMarks, 100));
  sleeping.StartRoutine(MarkEveryFrame(sleeping, sleepingMarks, 100));
  Frames(2);
  scene.Destroy(dying.gameObject());
  sleeping.gameObject().SetActive(false);
  Frames(3);
  // One mark at the start and one for each of the two frames; the three frames after the stop add
  // none.
  EXPECT_EQ(dyingMarks.size(), 3u);
  EXPECT_EQ(sleepingMarks.size(), 3u);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(Timing, ARoutineMayDestroyItsOwnObject) {
  struct SelfDestruct : Component {
    bool after = false;
    Routine Run() {
      co_await NextFrame{};
      scene().Destroy(gameObject());
      after = true;  // the object's memory lives until the frame ends
    }
  };
  auto& s = scene.CreateObject("s").AddComponent<SelfDestruct>();
  s.StartRoutine(s.Run());
  Frames(3);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(scene.routines().Count(), 0u);
}
