#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace engine {

class Camera;
class Collider2D;
class PlayerPrefs;

// Owns the scene objects and everything a frame needs to run them: the clocks, input, the
// random source, routines and the per-scene systems. The frame loop drives it.
class Scene {
 public:
  // `prefs` may be null for scenes that never store anything (engine tests, tools).
  explicit Scene(uint64_t randomSeed, PlayerPrefs* prefs = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new empty object, active, at the parent's origin (or the world origin).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a new object tree from `tmpl` at a world position and rotation, then runs the
  // Awake of every new component; Start follows before its first update.
  GameObject& Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation = Quat::Identity(),
                          Transform* parent = nullptr);
  // The same with a template of the library by name; null (and an error in the log) when the
  // library has no such template.
  GameObject* Instantiate(std::string_view templateName, Vec3 position, Quat rotation = Quat::Identity(),
                          Transform* parent = nullptr);
  TemplateLibrary& templates() { return templates_; }
  // Destroys the object and its children, now or `delay` seconds of game time from now.
  // A destroyed object takes no further part in the frame; its memory is freed when the
  // frame ends, so code running on it may finish.
  void Destroy(GameObject& object, float delay = 0);

  // Runs `build` with every Awake held back until it returns, so that a scene can be wired
  // completely before any object wakes.
  template <class F>
  void Build(F&& build) {
    BeginBuild();
    build();
    EndBuild();
  }

  // Finds an object by path from the roots, "Canvas/HomeView/BattleButton".
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> Roots() const;
  size_t ObjectCount() const { return objects_.size(); }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }
  PlayerPrefs& prefs() {
    assert(prefs_ && "this scene has no preferences store");
    return *prefs_;
  }
  LayerTable& layers() { return layers_; }
  const LayerTable& layers() const { return layers_; }
  // Counts the changes of any object's layer, so that an index by layer knows when to look again.
  uint64_t layerChanges() const { return layerChanges_; }

  // The enabled camera tagged "MainCamera", or null.
  Camera* mainCamera() const { return mainCamera_; }
  void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

  // Size in pixels of the game's screen: the letterboxed drawing area of the window.
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  // Adds a system made elsewhere: a device facility chosen by the program, or a test's
  // stand-in for one.
  template <class T>
  T& AdoptSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
    }
    return nullptr;
  }

  // The scene's unique objects, one per type: the live object that claimed the type's place
  // first holds it, and a destroyed one leaves it free. A weak table: the scene's objects own
  // themselves as usual.
  template <class T>
  T* Unique() const {
    auto found = uniques_.find(std::type_index(typeid(T)));
    return found == uniques_.end() ? nullptr : static_cast<T*>(found->second.get());
  }
  // Takes the place of T for `object`; false, leaving the place as it is, when a live object
  // holds it already.
  template <class T>
  bool ClaimUnique(T& object) {
    Ref<Object>& place = uniques_[std::type_index(typeid(T))];
    if (place) return false;
    place = Ref<Object>(static_cast<Object*>(&object));
    return true;
  }

  // Frame phases, in the order the frame loop calls them.
  void RunFixedUpdate();
  void RunSystemsFixedStep();
  void RunUpdate();
  void RunRoutines();
  void RunSystemsLateFrame();
  void RunSystemsRender();
  void ProcessDestroyQueue();

  void BroadcastApplicationPause(bool paused);
  // A hash of where the scene stands: its clocks, its random sequence and the place, turn and
  // scale of every active object, bit for bit. Two runs of one seed part at the first frame
  // whose hashes differ.
  uint64_t StateHash() const;
  // What the hash covers, written out: a line of the clocks and the random sequence, then one
  // line per active object, its path and its place, scale and turn as exact hexadecimal floats.
  // A diff of two runs' details names the first object and value that part.
  void WriteStateDetail(std::string& out) const;
  // Tells every component on `object` that one of its trigger contacts with `other` began.
  void DispatchTriggerEnter(GameObject& object, Collider2D& other);

 private:
  friend class GameObject;
  friend class Component;

  // Calls visit(object, values) for every active object with the ten numbers of its transform.
  template <class Visit>
  void VisitStateObjects(Visit&& visit) const;
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Called when an object's active-in-hierarchy state may have changed below `root`.
  void RefreshActive(GameObject& root);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void WakeComponent(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void QueueStart(Component& component);
  void RunPendingStarts();
  // Calls `hook` on every listener that is enabled and on an active object.
  template <class Hook>
  void RunHook(std::vector<Component*>& listeners, Hook&& hook);

  PlayerPrefs* prefs_;
  Time time_;
  Input input_;
  Random random_;
  RoutineScheduler routines_;
  LayerTable layers_;
  uint64_t layerChanges_ = 0;
  TemplateLibrary templates_;
  Camera* mainCamera_ = nullptr;
  Vec2 screenSize_{1920, 1080};

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, Ref<Object>> uniques_;
  std::vector<Ref<Component>> pendingStarts_;
  // The started components that have an Update or a FixedUpdate, in the order they started.
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Ref<GameObject>> pendingWake_;
  struct TimedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  bool destroyPending_ = false;
  int buildDepth_ = 0;
};

}  // namespace engine
