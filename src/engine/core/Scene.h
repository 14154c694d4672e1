#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Engine;
class PhysicsWorld;

/// A loaded scene: its root objects, its components in creation order, and its physics world.
/// Replacing the scene destroys all of it; delayed calls and timed sequences of its components die
/// with it.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Position in the scene catalogue; -1 for the carry-over scene.
  int BuildIndex() const { return buildIndex_; }
  Engine& GetEngine() const { return engine_; }
  PhysicsWorld& Physics() { return *physics_; }

  /// Creates an active root object.
  SceneObject& CreateObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  /// Creates a copy of a template at a world position and rotation, under parent when given. The
  /// recipe runs on the inactive copy, so its components get their creation hooks only once the
  /// copy is complete (when the scene is running).
  SceneObject& CreateCopy(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation,
                          SceneObject* parent = nullptr);

  /// First active object with the tag, in hierarchy order; null when none.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  /// The active objects with the tag in hierarchy order, as FindAllWithTag gives them, without a
  /// copy. Kept per tag until the hierarchy changes (an object created, shown, hidden, tagged,
  /// moved to another parent, marked for destruction or removed), so a lookup every frame walks
  /// the scene only after such a change. Valid until the next such change.
  const std::vector<SceneObject*>& Tagged(std::string_view tag) const;
  /// First object with the name (active or not), in hierarchy order.
  SceneObject* Find(std::string_view name) const;
  /// Every object, depth first.
  std::vector<SceneObject*> AllObjects() const;

  /// Live components in creation order (destroyed ones are removed at the end of the frame).
  const std::vector<Component*>& ComponentsInOrder() const { return components_; }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_) {
      if (c->destroyed_) continue;
      if (!includeInactive && !c->Object().ActiveInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }

  /// True once the scene's objects have been given their creation hooks.
  bool Awake() const { return awake_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Engine;

  void Register(Component* c);
  /// Takes components out of this scene's lists (they move to another scene).
  void Unregister(const std::vector<Component*>& moved);

  // The engine's per-frame passes: for each, the live components (created, active and enabled) in
  // creation order that may still want it (first frame not yet had; hook not found idle). Rebuilt
  // from hookCandidates_ when stale, so inactive objects cost the frame loop nothing.
  enum Pass { kFirstFramePass, kPhysicsStepPass, kFramePass, kLateFramePass, kPassCount };
  const std::vector<Component*>& PassList(Pass pass);
  void MarkPassesStale() {
    passesStale_ = true;
    ++liveGeneration_;
  }
  /// A component came alive: it must join a pass already under way if it comes later in order.
  void MarkComponentLive(Component* c);
  /// The whole hierarchy changed (every object removed): every tag list goes stale (see Tagged).
  void MarkHierarchyChanged() {
    ++hierarchyGeneration_;
    ++activityGeneration_;
  }
  /// An object was moved to another parent, into or out of the scene: the tag lists of its tag and
  /// of the tags under it go stale; the others keep their objects in the same order, so a stop's
  /// new passenger figure does not make every tag lookup walk the city again.
  void MarkTagsChanged(const SceneObject& object);
  /// An object took or lost `tag` (or was created with it): that tag's list goes stale.
  void MarkTagChanged(std::string_view tag);
  /// An object was shown, hidden or marked for destruction (see Tagged).
  void MarkActivityChanged() { ++activityGeneration_; }
  /// Runs creation and activation hooks of every active object, depth first (engine only).
  void WakeUp();
  /// Removes destroyed objects and components (end of frame).
  void CollectGarbage();
  void MarkGarbage() { hasGarbage_ = true; }
  void DestroyAll();
  std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);
  void AdoptRoot(std::unique_ptr<SceneObject> root);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;
  // The components that may join a pass, in creation order (sorted again when one came back out of
  // order): a rebuild drops those not alive (they come back when they come alive) and those that
  // have had their first frame and found all three per-frame hooks idle (their type, and so their
  // overrides, never change), so it does not look at the city's thousands of either.
  std::vector<Component*> hookCandidates_;
  bool candidatesUnsorted_ = false;
  std::array<std::vector<Component*>, kPassCount> passes_;
  bool passesStale_ = true;
  bool passesGrew_ = false;
  // Grows whenever the set or state of the scene's components may have changed; the engine's
  // lookup of "the one active instance" of a type is cached against it.
  std::uint64_t liveGeneration_ = 0;
  // Tag lookups keep, per tag, every object with the tag in hierarchy order (rebuilt by a walk of
  // the scene only when a change touched that tag, or the whole hierarchy changed) and the live ones
  // among them (refiltered when an object was shown, hidden or marked for destruction). Generations
  // are stored one up, so that a fresh or stale entry (0) never passes for generation 0.
  std::uint64_t hierarchyGeneration_ = 0;
  std::uint64_t activityGeneration_ = 0;
  struct TaggedObjects {
    std::uint64_t hierarchy = 0;
    std::uint64_t activity = 0;
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> live;
  };
  mutable std::map<std::string, TaggedObjects, std::less<>> tagged_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::uint64_t nextOrder_ = 1;
  bool awake_ = false;
  bool hasGarbage_ = false;
};

}  // namespace engine
