/*
 * Checks the tween system by stepping a scene and comparing animated values, callback frames and
 * handles with numbers worked out by hand. Tweens come from the fixture's helper or from the
 * system's transform shortcuts, and time moves on as a test calls Frame, Frames or Seconds, at 60
 * frames to a second. The steps within a test add up, so inserting or moving one shifts each later
 * check. The last test needs no scene and tries the easing functions alone.
 */
#include <string>
#include <vector>

#include "platform/engine/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Something with one animated number.
struct Gauge : Component {
  float value = 0;
};

class Tweens : public EngineFixture {
 protected:
  TweenSystem& tweens = scene.AddSystem<TweenSystem>(scene);

  Gauge& MakeGauge(float value = 0) {
    auto& gauge = scene.CreateObject("gauge").AddComponent<Gauge>();
    gauge.value = value;
    return gauge;
  }
  // The getter and setter outlive this call but refer to the gauge itself, so the gauge must live
  // as long as the tween. Passing g as the first argument ties the tween to it, which the KillAll
  // and destruction tests depend on.
  Tween Animate(Gauge& g, float end, float duration) {
    auto get = [&g] { return g.value; };
    auto set = [&g](float v) { g.value = v; };
    return tweens.To(g, get, set, end, duration);
  }
  Transform& MakeTransform(Vec3 position = {}) {
    Transform& t = scene.CreateObject("mover").transform();
    t.SetLocalPosition(position);
    return t;
  }
};

}  // namespace

TEST_F(Tweens, AMoveFollowsOutQuadByDefaultAndArrivesExactlyAtItsDuration) {
  Transform& t = MakeTransform({1, 2, 0});
  tweens.LocalMove(t, {5, 2, 0}, 0.25f);

  Frames(6);  // 0.1 s: OutQuad at 0.4 of the way is 0.64
  EXPECT_NEAR(t.localPosition().x, 1 + 4 * 0.64f, 1e-4);
  Frames(8);  // 14 frames: not there yet
  EXPECT_LT(t.localPosition().x, 5.0f);
  Frame();  // frame 15 is 0.25 s
  EXPECT_EQ(t.localPosition(), (Vec3{5, 2, 0}));
  EXPECT_EQ(tweens.ActiveCount(), 0);

  Gauge& g = MakeGauge(0);
  Animate(g, 1, 0.5f);
  Seconds(0.25);
  EXPECT_NEAR(g.value, 0.75f, 1e-4) << "OutQuad is three quarters of the way at half time";
}

TEST_F(Tweens, TheStartValueIsReadWhenTheDelayEndsAndOnStartRunsThen) {
  Gauge& g = MakeGauge(0);
  int startedAtFrame = -1;
  Animate(g, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
    startedAtFrame = static_cast<int>(scene.time().frameCount());
  });
  Frames(15);
  g.value = 4;  // something else moves the value during the delay
  Frames(15);
  EXPECT_EQ(startedAtFrame, 30);
  Frames(15);  // half way from 4 to 10
  // The start read after the delay is 4, so half way is 4 + 6 * 0.5 = 7; a start read at creation
  // would give 5.
  EXPECT_NEAR(g.value, 7, 1e-3);
  Frames(15);
  EXPECT_EQ(g.value, 10);
}

TEST_F(Tweens, LoopTypesRestartReverseOrMoveOn) {
  struct Case {
    LoopType type;
    float atOneAndAQuarter, atEnd;
  };
  // Two linear loops of 0.4 s take 0.8 s, so 0.5 s is 1.25 loops. Restart is then a quarter into 0
  // to 1 again, Yoyo a quarter back from 1, and Incremental a quarter on from 1 towards 2.
  const Case cases[] = {
      {LoopType::Restart, 0.25f, 1},
      {LoopType::Yoyo, 0.75f, 0},
      {LoopType::Incremental, 1.25f, 2},
  };
  for (const Case& c : cases) {
    Gauge& g = MakeGauge(0);
    int completions = 0;
    Animate(g, 1, 0.4f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completions; });
    Seconds(0.5);
    EXPECT_NEAR(g.value, c.atOneAndAQuarter, 1e-3) << static_cast<int>(c.type);
    Seconds(0.3);
    EXPECT_EQ(g.value, c.atEnd) << static_cast<int>(c.type);
    Seconds(1);
    EXPECT_EQ(completions, 1) << static_cast<int>(c.type);
  }
}

TEST_F(Tweens, AnEndlessYoyoGoesBackAndForthAndNeverCompletes) {
  Transform& arrow = MakeTransform({0, 50, 0});
  bool completed = false;
  // A loop count of -1 has no end. Each pass takes 0.5 s, so the samples below fall on the turning
  // points.
  Tween bob = tweens.LocalMoveY(arrow, -50, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
  std::vector<float> turns;
  for (int pass = 0; pass < 6; ++pass) {
    Seconds(0.5);
    turns.push_back(arrow.localPosition().y);
  }
  const float expected[] = {-50, 50, -50, 50, -50, 50};
  for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], expected[i], 1e-3) << "turn " << i;
  EXPECT_TRUE(bob.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, OnCompleteRunsOnceAfterTheEndValueIsSet) {
  Gauge& g = MakeGauge(0);
  std::vector<float> seen;
  Tween t = Animate(g, 3, 0.1f).OnComplete([&] { seen.push_back(g.value); });
  Seconds(1);
  EXPECT_EQ(seen, (std::vector<float>{3}));
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // an ended tween ignores every call
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Tweens, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
  Gauge& g = MakeGauge(0);
  Gauge& other = MakeGauge(0);
  bool called = false;
  Tween t = Animate(g, 1, 0.5f).OnComplete([&] { called = true; });
  // The argument ties the sequence to g, so it ends with g although it holds no tween. The three
  // frames below are 0.05 s, which is before this callback at 0.1 s and before the tween's end.
  Sequence s = tweens.CreateSequence(g).AppendInterval(0.1f).AppendCallback([&] { called = true; });
  Animate(other, 1, 0.5f);
  Frames(3);
  scene.Destroy(g.gameObject());
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  Seconds(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(other.value, 1);
}

TEST_F(Tweens, KillEndsATweenAtOnceAndKillWithCompleteJumpsToTheEnd) {
  Gauge& a = MakeGauge(0);
  Gauge& b = MakeGauge(0);
  int aDone = 0, bStarts = 0, bDone = 0;
  Tween ta = Animate(a, 1, 1).OnComplete([&] { ++aDone; });
  Animate(b, 5, 1).SetDelay(2).OnStart([&] { ++bStarts; }).OnComplete([&] { ++bDone; });
  Animate(b, 7, 1);
  Frames(10);
  float aHeld = a.value;
  ta.Kill();
  // The result counts the tweens ended: one still in its 2 s delay and one running. The first
  // leaves b at 5 before the second sets 7.
  EXPECT_EQ(tweens.KillAll(b, true), 2);
  Seconds(1);
  EXPECT_EQ(a.value, aHeld);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bStarts, 1) << "completing an unstarted tween starts it first";
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(b.value, 7) << "both tweens of b jumped to their ends, in the order they were made";
}

TEST_F(Tweens, ATimeScaleOfZeroHoldsScaledTweensButNotUnscaledOnes) {
  Gauge& scaled = MakeGauge(0);
  Gauge& unscaled = MakeGauge(0);
  Animate(scaled, 1, 0.5f);
  Animate(unscaled, 1, 0.5f).SetIgnoreTimeScale();
  Frames(3);
  float held = scaled.value;
  scene.time().SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(scaled.value, held);
  EXPECT_EQ(unscaled.value, 1);
  scene.time().SetTimeScale(1);
  Seconds(0.5);
  EXPECT_EQ(scaled.value, 1);
}

TEST_F(Tweens, ATweenMadeDuringAFrameCountsTimeFromTheNextFrame) {
  // One made in an Update, as a routine's wait would; one made in another's OnComplete.
  struct Starter : Component {
    TweenSystem* tweens = nullptr;
    Gauge* gauge = nullptr;
    int doneAt = -1;
    void Update() override {
      if (time().frameCount() != 1) return;
      auto get = [g = gauge] { return g->value; };
      auto set = [g = gauge](float v) { g->value = v; };
      tweens->To(*gauge, get, set, 1.0f, 0.25f).OnComplete([this] { doneAt = static_cast<int>(time().frameCount()); });
    }
  };
  Gauge& first = MakeGauge(0);
  auto& starter = scene.CreateObject("starter").AddComponent<Starter>();
  starter.tweens = &tweens;
  starter.gauge = &first;
  Frame();
  EXPECT_EQ(first.value, 0);
  Frames(15);
  // Made in frame 1 and 15 frames long, the tween ends at 16; counting the frame it was made in
  // would give 15.
  EXPECT_EQ(starter.doneAt, 16);

  Gauge& g = MakeGauge(0);
  int secondDoneAt = -1;
  const int base = static_cast<int>(scene.time().frameCount());
  Animate(g, 1, 0.1f).OnComplete([&] {
    // Made while the first tween completes at base + 6; six frames counted from the next one end
    // at base + 12.
    Animate(g, 2, 0.1f).OnComplete([&] { secondDoneAt = static_cast<int>(scene.time().frameCount()); });
  });
  Frames(6);
  EXPECT_EQ(g.value, 1);
  Frames(6);
  EXPECT_EQ(secondDoneAt, base + 12);
  EXPECT_EQ(g.value, 2);
}

TEST_F(Tweens, AHandleOfAnEndedTweenDoesNotReachTheTweenThatReusesItsPlace) {
  Gauge& g = MakeGauge(0);
  Tween old = Animate(g, 1, 0.05f);
  Seconds(0.1);
  Tween fresh = Animate(g, 5, 0.5f);
  old.Kill();
  // If this reached the new tween, its run would wait 10 s and the value could not be 5 half a
  // second later.
  old.SetDelay(10);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  Seconds(0.5);
  EXPECT_EQ(g.value, 5);
}

TEST_F(Tweens, ASequencePlaysItsStepsInOrderWithIntervalsJoinsAndCallbacks) {
  Gauge& a = MakeGauge(0);
  Gauge& b = MakeGauge(0);
  std::vector<std::string> events;
  auto mark = [&](std::string what) {
    // The string is captured by copy because the parameter is gone once mark returns. scene is a
    // member, so it takes an initialiser to capture it by name.
    auto stamp = [&events, &scene = scene, what] {
      events.push_back(what + "@" + std::to_string(scene.time().frameCount()));
    };
    return stamp;
  };
  // Append puts a step at the end, Join starts one together with the step appended last, and
  // Insert uses a time from the sequence's start. So a runs from 0 to 0.25 s, the interval lasts
  // to 0.5, the callback, a's second step and b's step start there, and the sequence ends at 1 s,
  // frame 60.
  Sequence s = tweens.CreateSequence();
  s.Append(Animate(a, 1, 0.25f).SetEase(Ease::Linear).OnComplete(mark("a")))
      .AppendInterval(0.25f)
      .AppendCallback(mark("call"))
      .Append(Animate(a, 3, 0.5f).SetEase(Ease::Linear))
      .Join(Animate(b, 1, 0.25f).OnStart(mark("b")))
      .Insert(0.1f, Animate(b, -1, 0.05f))
      .OnComplete(mark("done"));

  Seconds(0.5);
  EXPECT_NEAR(a.value, 1, 1e-4) << "the interval held the first step's end";
  EXPECT_NEAR(b.value, -1, 1e-4) << "the inserted step ran at 0.1 s";
  Seconds(0.25);
  EXPECT_NEAR(a.value, 2, 1e-3);
  EXPECT_EQ(b.value, 1);
  Seconds(0.25);
  EXPECT_EQ(a.value, 3);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"a@15", "call@30", "b@30", "done@60"}));
}

TEST_F(Tweens, ALoopingSequenceReplaysItsStepsFromTheirStartValues) {
  Gauge& g = MakeGauge(0);
  int calls = 0;
  Sequence s = tweens.CreateSequence(g);
  s.Append(Animate(g, 1, 0.25f).SetEase(Ease::Linear))
      .Append(Animate(g, 2, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .SetLoops(3);
  Seconds(0.6);  // a tenth of a second into the second pass
  // The first step is 0.1 / 0.25 = 0.4 of the way from 0 to 1 again. Had it read its start anew,
  // it would run from 2 to 1 and stand at 1.6.
  EXPECT_NEAR(g.value, 0.4f, 1e-3);
  Seconds(0.9);
  EXPECT_EQ(g.value, 2);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(s.IsActive());

  Gauge& h = MakeGauge(0);
  tweens.CreateSequence(h)
      .Append(Animate(h, 1, 0.25f).SetEase(Ease::Linear))
      .Append(Animate(h, 2, 0.25f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  Seconds(0.6);  // on the way back, a fifth into it
  // Played backwards, the second step goes from 2 to 1, and 0.1 s of its 0.25 s gives 2 - 0.4 =
  // 1.6.
  EXPECT_NEAR(h.value, 1.6f, 1e-3);
  Seconds(0.4);
  EXPECT_EQ(h.value, 0);
}

TEST_F(Tweens, APathPassesThroughEveryPointAtAnEvenSpeed) {
  Transform& parent = MakeTransform({100, 0, 0});
  Transform& coin = MakeTransform();
  coin.SetParent(&parent, false);
  // Legs of 3, 1, 0 (a repeated point) and 4 units from the start (0, 0, 0): 8 units in 0.8 s.
  std::vector<Vec3> points{{3, 0, 0}, {3, 1, 0}, {3, 1, 0}, {3, 1, 4}};
  PathOptions local;
  local.local = true;
  // The speed is 10 units a second, so 0.3 s reaches the first point, 0.4 s the second, and 0.6 s
  // is 2 units into the last leg. The repeated point takes no time. The arguments of at below are
  // steps that add up to these times.
  tweens.Path(coin, points, 0.8f, local).SetEase(Ease::Linear);

  auto at = [&](double seconds) {
    Seconds(seconds);
    return coin.localPosition();
  };
  auto near = [](Vec3 a, Vec3 b) { return Distance(a, b) < 1e-3f; };
  EXPECT_TRUE(near(at(0.3), {3, 0, 0}));
  EXPECT_TRUE(near(at(0.1), {3, 1, 0}));
  EXPECT_TRUE(near(at(0.2), {3, 1, 2}));
  EXPECT_EQ(at(0.2), (Vec3{3, 1, 4}));
  EXPECT_EQ(coin.position(), (Vec3{103, 1, 4}));

  // A curved path also goes through its points, in world space by default.
  Transform& ball = MakeTransform();
  PathOptions curve;
  curve.type = PathType::CatmullRom;
  curve.resolution = 20;
  tweens.Path(ball, {{1, 1, 0}, {2, 0, 0}}, 1.5f, curve).SetEase(Ease::Linear);
  float closest = 1e9f;
  // The 90 frames are the whole 1.5 s. The path is at least 2.83 units long, a little over 0.03 a
  // frame, so at an even speed some frame lands within about half of that from the middle point.
  for (int i = 0; i < 90; ++i) {
    Frame();
    closest = std::min(closest, Distance(ball.position(), {1, 1, 0}));
  }
  EXPECT_LT(closest, 0.03f);
  EXPECT_EQ(ball.position(), (Vec3{2, 0, 0}));
}

TEST_F(Tweens, TransformTweensEachReachTheirEndAndLeaveTheOtherAxesAlone) {
  Transform& parent = MakeTransform({10, 0, 0});
  Transform& t = MakeTransform({1, 2, 3});
  t.SetParent(&parent, false);
  t.SetLocalScale({2, 2, 2});
  t.SetLocalEulerAngles({0, 0, 350});

  // Move takes a world position: with the parent at x 10, world 0 is local -10.
  tweens.Move(t, {0, 0, 0}, 0.5f);
  tweens.ScaleY(t, 4, 0.25f);
  tweens.ScaleZ(t, 1, 0.25f);
  Tween turn = tweens.RotateZ(t, 30, 0.5f).SetEase(Ease::Linear);
  Seconds(0.25);
  // The turn is 40 degrees, from 350 to 390; half way is 370, which reads as 10.
  EXPECT_NEAR(t.localEulerAngles().z, 10, 1e-2) << "from 350 to 30 the short way, through 0";
  Seconds(0.25);
  EXPECT_FALSE(turn.IsActive());
  EXPECT_NEAR(t.position().x, 0, 1e-5);
  EXPECT_NEAR(t.localPosition().x, -10, 1e-5);
  EXPECT_EQ(t.localScale(), (Vec3{2, 4, 1}));
  EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-2);

  tweens.LocalMoveX(t, 5, 0.25f);
  tweens.LocalMoveZ(t, -1, 0.25f);
  tweens.Scale(t, 1, 0.25f);
  Seconds(0.25);
  EXPECT_EQ(t.localPosition().x, 5);
  EXPECT_NEAR(t.localPosition().y, 0, 1e-5);
  EXPECT_EQ(t.localPosition().z, -1);
  EXPECT_EQ(t.localScale(), Vec3::One());
}

TEST(Eases, EveryEaseRunsFromZeroToOneAndIsFoundByItsName) {
  // Relies on InOutBounce being the last ease and on the values running from 0 without gaps. An
  // ease added behind it would not be covered here.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    EXPECT_EQ(Evaluate(ease, 0), 0);
    EXPECT_EQ(Evaluate(ease, 1), 1);
  }
  EXPECT_FALSE(EaseFromName("Wobbly"));
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0) << "pulls back first";
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1) << "overshoots";
  // The first arc is 7.5625 * t * t, which is 1 at t = 1 / 2.75 because 2.75 squared is 7.5625.
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5) << "first touch of the ground";
}
