/*
 * Pins down the order in which the engine calls component hooks, and when objects wake, go
 * inactive and disappear. A Recorder appends each hook as label.hook to the test's journal, which
 * is compared with an expected list after the scene has been stepped. Waking needs an active
 * object and a finished Build or template, Start waits for a frame, and destruction waits for the
 * end of one.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal.
struct Recorder : Component {
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void Log(const char* hook) { journal->push_back(label + "." + hook); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

// AddComponent returns before the two fields are set and Log uses the journal unchecked, so
// callers use this only where Awake is held back: inside Build, inside a template, or on an
// inactive object.
Recorder& AddRecorder(GameObject& o, std::vector<std::string>& journal, std::string label) {
  auto& r = o.AddComponent<Recorder>();
  r.journal = &journal;
  r.label = std::move(label);
  return r;
}

}  // namespace

// The journal outlives the scene, whose teardown still reports OnDestroy.
struct Journal {
  std::vector<std::string> journal;
};
// Bases are destroyed in reverse order, so Journal has to stay first: the scene in EngineFixture
// then goes while the vector still exists.
class Lifecycle : public Journal, public EngineFixture {};

TEST_F(Lifecycle, BuildHoldsAwakeUntilTheSceneIsWiredThenStartPrecedesTheFirstUpdate) {
  scene.Build([&] {
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    // Components get their fields from the scene before any object wakes.
    AddRecorder(a, journal, "a");
    AddRecorder(b, journal, "b");
    EXPECT_TRUE(journal.empty());
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  journal.clear();
  Frame();
  // Both Starts come before the first Update, not object by object as with Awake and OnEnable.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivatedAndStopUpdating) {
  auto& o = scene.CreateObject("o");
  // Deactivated before the recorder is added, so its Awake waits for the activation below.
  o.SetActive(false);
  AddRecorder(o, journal, "o");
  Frame();
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
  Frame();
  o.SetActive(false);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.OnDisable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDeactivatesTheSubtree) {
  auto& parent = scene.CreateObject("parent");
  auto& child = scene.CreateObject("child", &parent.transform());
  parent.SetActive(false);
  // activeSelf is the child's own flag and is untouched by the parent; activeInHierarchy also
  // takes the ancestors into account.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndTakesTheChildren) {
  GameObject* parentPtr = nullptr;
  GameObject* childPtr = nullptr;
  scene.Build([&] {
    parentPtr = &scene.CreateObject("parent");
    childPtr = &scene.CreateObject("child", &parentPtr->transform());
    AddRecorder(*childPtr, journal, "child");
  });
  GameObject& parent = *parentPtr;
  GameObject& child = *childPtr;
  Ref<GameObject> parentRef(parent), childRef(child);
  Frame();
  journal.clear();

  scene.Destroy(parent);
  // Gone for the game at once, still in memory for the code that is running.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // Destroy has only marked the pair: both still count until the frame ends, which is why child
  // can still be read through a plain reference.
  EXPECT_EQ(scene.ObjectCount(), 2u);
  EXPECT_EQ(child.name(), "child");
  Frame();
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsInGameTime) {
  auto& o = scene.CreateObject("o");
  Ref<GameObject> ref(o);
  scene.Destroy(o, 0.5f);
  Seconds(0.45);
  EXPECT_TRUE(ref);
  scene.time().SetTimeScale(0);
  Seconds(2);
  EXPECT_TRUE(ref) << "a paused game holds delayed destruction";
  scene.time().SetTimeScale(1);
  // Scaled time now reaches 0.45 + 0 + 0.1 = 0.55 s, past the 0.5 s delay.
  Seconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAChildDetachesItFromItsParent) {
  auto& parent = scene.CreateObject("parent");
  auto& child = scene.CreateObject("child", &parent.transform());
  scene.Destroy(child);
  Frame();
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(Lifecycle, InstantiateBuildsFromATemplateAndWakesAtOnce) {
  ObjectTemplate tmpl("Unit", [&](GameObject& root) {
    auto& body = scene.CreateObject("Body", &root.transform());
    body.transform().SetLocalPosition({0, 0.5f, 0});
    AddRecorder(root, journal, "unit");
    EXPECT_TRUE(journal.empty()) << "no Awake while the template builds";
  });
  GameObject& unit = scene.Instantiate(tmpl, {3, 1, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"unit.Awake", "unit.OnEnable"}));
  EXPECT_EQ(unit.name(), "Unit");
  ASSERT_NE(unit.Find("Body"), nullptr);
  // Local {0, 0.5, 0} under a root placed at {3, 1, 0} gives {3, 1.5, 0}.
  EXPECT_EQ(unit.Find("Body")->transform().position(), (Vec3{3, 1.5f, 0}));
  EXPECT_EQ(scene.Find("Unit/Body"), unit.Find("Body"));
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartAndUpdateFromTheNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* journal;
    bool spawned = false;
    void Update() override {
      // Without this guard the second frame would spawn another object and add its hooks to the
      // journal.
      if (spawned) return;
      spawned = true;
      scene().Build([&] { AddRecorder(scene().CreateObject("late"), *journal, "late"); });
    }
  };
  // The journal can be set after AddComponent here, because Spawner reads it only in Update.
  scene.CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(Lifecycle, TransformsComposeThroughParents) {
  auto& base = scene.CreateObject("base");
  auto& bar = scene.CreateObject("bar", &base.transform());
  bar.transform().SetLocalPosition({1.9f, 2, 0});
  base.transform().SetPosition({-9, 0, 0});
  base.transform().SetLocalScale({-1, 1, 1});
  // The parent's x scale of -1 mirrors the offset: -9 + (-1 * 1.9) = -10.9.
  EXPECT_NEAR(bar.transform().position().x, -10.9f, 1e-5);
  bar.transform().SetParent(nullptr);
  EXPECT_NEAR(bar.transform().position().x, -10.9f, 1e-5) << "re-parenting keeps the world place";
}
