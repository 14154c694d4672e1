#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/DeviceState.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SequenceRunner.h"

namespace engine {

class AsyncSceneLoad;
class AudioEvents;

/// The engine: the frame loop, time, the scenes and the services that reach components.
///
/// One frame (Frame) does, in this order:
///  1. advance the clock (the frame time is clamped to 0.25 s and scaled by the time scale);
///  2. finish scene loads: a direct load requested earlier, or an asynchronous load whose
///     preparation is complete, replaces the active scene and its objects get their creation hooks;
///  3. fixed physics steps of 0.02 s of game time, as many as the accumulated time allows (at most
///     kMaxPhysicsStepsPerFrame): physics-step hooks, then the simulation, then trigger and
///     collision events;
///  4. first-frame set-up of components that have not had it, then frame updates;
///  5. due delayed calls, then timed sequences whose wait is over;
///  6. late frame updates;
///  7. destroyed objects are removed.
/// Hooks run in component creation order: carry-over objects first, then the active scene.
class Engine {
 public:
  /// Where asynchronous scene preparation runs.
  enum class LoadMode {
    kWorkerThread,  ///< on a worker thread (the game)
    kInline,        ///< on the main thread at the request (deterministic tests and headless runs)
  };

  static constexpr float kPhysicsStep = 0.02f;
  static constexpr int kMaxPhysicsStepsPerFrame = 12;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame of the given unscaled duration in seconds.
  void Frame(float unscaledSeconds);
  /// Runs count frames of a fixed duration each (the deterministic driver).
  void RunFrames(int count, float secondsPerFrame = 1.0f / 60.0f);
  /// Runs fixed frames until pred() holds after a frame or maxFrames have run; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, int maxFrames, float secondsPerFrame = 1.0f / 60.0f) {
    for (int i = 0; i < maxFrames; ++i) {
      Frame(secondsPerFrame);
      if (pred()) return true;
    }
    return false;
  }

  FrameClock& Clock() { return clock_; }
  const FrameClock& Clock() const { return clock_; }
  float DeltaTime() const { return clock_.DeltaTime(); }
  float TimeScale() const { return clock_.TimeScale(); }
  void SetTimeScale(float scale) { clock_.SetTimeScale(scale); }
  /// Physics steps run so far.
  std::uint64_t PhysicsStepCount() const { return physicsSteps_; }

  // Scenes --------------------------------------------------------------------------------------
  SceneCatalogue& Catalogue() { return catalogue_; }
  const SceneCatalogue& Catalogue() const { return catalogue_; }
  Scene& ActiveScene() { return *active_; }
  /// Holds the objects that survive scene changes.
  Scene& CarryOverScene() { return *carryOver_; }
  void SetLoadMode(LoadMode mode) { loadMode_ = mode; }

  /// Replaces the active scene with the named one at the start of the next frame. A name not in the
  /// catalogue writes a debug log line, changes nothing and returns false.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  /// Replaces the active scene now (tools, tests and the first scene of the game). Must not be
  /// called from inside a hook of the active scene.
  bool LoadSceneNow(std::string_view name);
  /// Starts an asynchronous load in replacing mode; the scene activates on its own when ready.
  /// Unknown names write a debug log line and give null.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  /// Moves a root object (and its subtree) of the active scene to the carry-over scene.
  void SurviveSceneChanges(SceneObject& object);

  // Lookups over the carry-over scene and the active scene ---------------------------------------
  SceneObject* FindWithTag(std::string_view tag);
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
  SceneObject* Find(std::string_view name);
  /// The one active instance of a component type (first in hierarchy order), or null.
  template <class T>
  T* FindComponent() {
    // Kept per type: while no component of either scene changed its life, the kept answer stands.
    // After a change the walk of every component is needed only when the kept one has left life (or
    // the scenes changed): otherwise only the components that came alive since can have taken its
    // place, and one of them wins when it is a T that the walk meets first.
    FoundComponent& slot = SlotIn(found_, TypeSlot<T>());
    const bool awake = carryOver_->awake_ && active_->awake_;
    if (slot.carryOver == carryOver_->liveGeneration_ && slot.active == active_->liveGeneration_ &&
        slot.scene == sceneGeneration_ && awake) {
      return static_cast<T*>(slot.found);
    }
    if (awake && slot.scene == sceneGeneration_ && slot.seen >= cameAliveBase_ &&
        (slot.component == nullptr || slot.component->IsActiveAndEnabled())) {
      for (std::size_t i = static_cast<std::size_t>(slot.seen - cameAliveBase_); i < cameAlive_.size(); ++i) {
        Component* c = cameAlive_[i];
        if (c == nullptr || c == slot.component || !c->IsActiveAndEnabled()) continue;
        if (slot.component != nullptr && !WalkedBefore(*c, *slot.component)) continue;
        if (auto* t = dynamic_cast<T*>(c)) {
          slot.found = t;
          slot.component = c;
        }
      }
    } else {
      slot.found = nullptr;
      slot.component = nullptr;
      ++componentWalks_;
      for (Scene* s : {carryOver_.get(), active_.get()}) {
        for (Component* c : s->components_) {
          if (!c->IsActiveAndEnabled()) continue;
          if (auto* t = dynamic_cast<T*>(c)) {
            slot.found = t;
            slot.component = c;
            break;
          }
        }
        if (slot.component != nullptr) break;
      }
    }
    slot.carryOver = carryOver_->liveGeneration_;
    slot.active = active_->liveGeneration_;
    slot.scene = sceneGeneration_;
    slot.seen = cameAliveBase_ + cameAlive_.size();
    return static_cast<T*>(slot.found);
  }
  /// How many times FindComponent has walked every component of both scenes so far (a statistic for
  /// tests and profiles: a kept answer costs no walk).
  std::uint64_t ComponentWalks() const { return componentWalks_; }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) {
    auto out = carryOver_->FindComponents<T>(includeInactive);
    auto more = active_->FindComponents<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
    return out;
  }
  /// The components of a type on active objects (enabled or not; carry-over scene first, each in
  /// creation order), as FindComponents gives them, but kept between calls until a component of
  /// either scene is added, destroyed, shown, hidden, enabled or disabled: for readers that walk
  /// them every frame (the renderer's shapes), which then pay no scan and no allocation. The list
  /// is valid until the next such change or the next call.
  template <class T>
  const std::vector<T*>& LiveComponents() {
    auto& holder = SlotIn(lists_, TypeSlot<T>());
    if (!holder) holder = std::make_unique<ListOf<T>>();
    auto& list = static_cast<ListOf<T>&>(*holder);
    // An object shown again changes which components are listed even when none of them comes
    // alive (a disabled one), so the hierarchy's changes count too.
    const std::uint64_t live = carryOver_->liveGeneration_ + active_->liveGeneration_;
    const std::uint64_t shape = carryOver_->activityGeneration_ + active_->activityGeneration_;
    if (list.live == live && list.shape == shape && list.scene == sceneGeneration_ && carryOver_->awake_ &&
        active_->awake_) {
      return list.items;
    }
    list.items.clear();
    for (Scene* s : {carryOver_.get(), active_.get()}) {
      for (Component* c : s->components_) {
        if (c->destroyed_ || !c->Object().ActiveInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) list.items.push_back(t);
      }
    }
    list.live = live;
    list.shape = shape;
    list.scene = sceneGeneration_;
    return list.items;
  }

  // Services ------------------------------------------------------------------------------------
  /// Makes a service reachable by type; the engine does not own it. Null removes it.
  template <class T>
  void Provide(T* service) {
    SlotIn(services_, TypeSlot<T>()) = service;
  }
  template <class T>
  T* Service() const {
    const std::size_t slot = TypeSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }

  DeviceState& Device() { return device_; }
  AudioEvents& Audio() { return *audio_; }
  DelayedCalls& Calls() { return calls_; }
  SequenceRunner& Sequences() { return sequences_; }

 private:
  friend class Scene;
  friend class SceneObject;
  friend class Component;

  void FinishSceneLoads();
  void ReplaceScene(const SceneRecipe& recipe, int buildIndex, const ScenePayload& payload);
  void RunPhysicsSteps();
  /// Visits the live components of a pass, carry-over scene first.
  template <class Fn>
  void ForEachLiveComponent(Scene::Pass pass, Fn&& fn);

  FrameClock clock_;
  DelayedCalls calls_{clock_};
  SequenceRunner sequences_{clock_};
  SceneCatalogue catalogue_;
  DeviceState device_;
  std::unique_ptr<AudioEvents> audio_;
  std::unique_ptr<Scene> carryOver_;
  std::unique_ptr<Scene> active_;
  // The per-type lookups (services, found components, live lists) sit in plain vectors indexed by
  // a small number each type gets on first use, so a lookup every frame hashes no type name.
  // Inline (one counter for the whole program all the same) so that code using only a service
  // lookup, such as the level loader's fuzz target, links without the rest of the engine.
  static std::size_t NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
  }
  template <class T>
  static std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
  }
  template <class V>
  static V& SlotIn(std::vector<V>& slots, std::size_t slot) {
    if (slot >= slots.size()) slots.resize(slot + 1);
    return slots[slot];
  }
  std::vector<void*> services_;
  LoadMode loadMode_ = LoadMode::kWorkerThread;
  int pendingDirectLoad_ = -1;
  std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
  double physicsAccumulator_ = 0.0;
  std::uint64_t physicsSteps_ = 0;
  std::uint64_t sceneGeneration_ = 0;
  struct FoundComponent {
    std::uint64_t carryOver = ~std::uint64_t{0};
    std::uint64_t active = ~std::uint64_t{0};
    std::uint64_t scene = ~std::uint64_t{0};
    std::uint64_t seen = 0;          // cameAlive_ entries (counted from the first ever) looked at
    void* found = nullptr;           // the T
    Component* component = nullptr;  // the same one, as a component
  };
  std::vector<FoundComponent> found_;
  std::uint64_t componentWalks_ = 0;
  // Every component that may have come alive (added to a scene, enabled, its object shown), in
  // order, for the kept answers of FindComponent. Freed components leave as null; past
  // kCameAliveKept entries the list starts again, and answers that had not looked that far walk.
  static constexpr std::size_t kCameAliveKept = 4096;
  std::vector<Component*> cameAlive_;
  std::uint64_t cameAliveBase_ = 0;  // entries dropped before cameAlive_[0]
  void NoteMayHaveComeAlive(Component* c) {
    if (cameAlive_.size() >= kCameAliveKept) ForgetCameAlive();
    cameAlive_.push_back(c);
  }
  void ForgetCameAlive() {
    cameAliveBase_ += cameAlive_.size();
    cameAlive_.clear();
  }
  /// Components about to be freed (sorted) leave the list and the kept answers.
  void ForgetComponents(const std::vector<Component*>& freed);
  /// The walk of FindComponent meets a before b: carry-over scene first, each in creation order.
  bool WalkedBefore(const Component& a, const Component& b) const {
    const bool aCarried = &a.Object().GetScene() == carryOver_.get();
    const bool bCarried = &b.Object().GetScene() == carryOver_.get();
    return aCarried != bCarried ? aCarried : a.order_ < b.order_;
  }
  struct ListBase {
    virtual ~ListBase() = default;
    // Sums of both scenes' generations (each only grows, so an equal sum means no change).
    std::uint64_t live = ~std::uint64_t{0};
    std::uint64_t shape = ~std::uint64_t{0};
    std::uint64_t scene = ~std::uint64_t{0};
  };
  template <class T>
  struct ListOf : ListBase {
    std::vector<T*> items;
  };
  std::vector<std::unique_ptr<ListBase>> lists_;
};

}  // namespace engine
