#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/TimedSequence.h"

namespace engine {

class Engine;
class SceneObject;
class Collider;
struct CollisionContact;

/// A piece of behaviour or data attached to a scene object. The engine calls its hooks:
///
/// - OnCreate: once, when its object is first active in a loaded scene (or at once for a component
///   added to an active object of a running scene).
/// - OnActivate / OnDeactivate: each time it becomes active and enabled / stops being so.
/// - OnFirstFrame: once, before its first frame update.
/// - OnPhysicsStep: every fixed physics step (0.02 s of game time), before the simulation.
/// - OnFrame: every frame. OnLateFrame: every frame after all other per-frame work.
/// - OnTriggerEnter / Stay / Exit, OnCollisionEnter: physics events of its object's colliders and
///   of the colliders of bodies on its object.
/// - OnDestroy: when it is destroyed (its object destroyed or its scene replaced).
///
/// Only components that are enabled and whose object is active in the hierarchy get the per-frame
/// and per-step hooks and the physics events.
///
/// Operations are named member functions that buttons, delayed calls and tools can run by name.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  // Kept on the component (its scene may change, its engine never does): hooks ask for it often,
  // and the way through the object and scene is two more lines of memory to fetch.
  Engine& GetEngine() const { return *engine_; }

  /// Enabled flag; true by default. A disabled component gets no frame updates.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// The name used in log lines; by default the C++ type name.
  virtual std::string TypeName() const;

  /// Operations by name.
  void DefineOperation(const std::string& name, std::function<void()> operation);
  bool HasOperation(const std::string& name) const;
  /// Runs a named operation; a name this component does not offer writes one debug log line.
  void RunOperation(const std::string& name);
  /// Runs a named operation if it exists; says nothing otherwise.
  void RunOperationQuietly(const std::string& name);

  /// Delayed calls of this component's operations, in game time (seconds).
  void CallLater(const std::string& operation, double delaySeconds);
  void CallRepeating(const std::string& operation, double delaySeconds, double periodSeconds);
  void CancelCalls();
  void CancelCall(const std::string& operation);
  bool IsCallPending(const std::string& operation) const;

  /// Starts a timed sequence owned by this component; it runs at once up to its first wait.
  /// Returns its id, or 0 when it ended without waiting.
  std::uint64_t StartSequence(TimedSequence sequence);
  void StopSequences();
  void StopSequence(std::uint64_t id);

 protected:
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnFirstFrame() {}
  // The per-frame hooks left as these defaults mark themselves idle on their first call, so the
  // frame loop stops visiting them (a component's type, and so its overrides, never change).
  virtual void OnPhysicsStep() { MarkIdle(kIdlePhysicsStep); }
  virtual void OnFrame() { MarkIdle(kIdleFrame); }
  virtual void OnLateFrame() { MarkIdle(kIdleLateFrame); }
  // Likewise the physics events: a default marks itself idle, and the events stop going to it.
  virtual void OnTriggerEnter(Collider& /*other*/) { idleHooks_ |= kIdleTriggerEnter; }
  virtual void OnTriggerStay(Collider& /*other*/) { idleHooks_ |= kIdleTriggerStay; }
  virtual void OnTriggerExit(Collider& /*other*/) { idleHooks_ |= kIdleTriggerExit; }
  virtual void OnCollisionEnter(const CollisionContact& /*contact*/) { idleHooks_ |= kIdleCollisionEnter; }
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Engine;
  friend class PhysicsWorld;

  // Lifecycle bookkeeping driven by the engine.
  void DoCreate();
  void RefreshActivation();
  void DoFirstFrameIfNeeded();
  void DoDestroy();
  void MarkIdle(std::uint8_t hook);

  static constexpr std::uint8_t kIdlePhysicsStep = 1;
  static constexpr std::uint8_t kIdleFrame = 2;
  static constexpr std::uint8_t kIdleLateFrame = 4;
  static constexpr std::uint8_t kIdleFrameHooks = kIdlePhysicsStep | kIdleFrame | kIdleLateFrame;
  static constexpr std::uint8_t kIdleTriggerEnter = 8;
  static constexpr std::uint8_t kIdleTriggerStay = 16;
  static constexpr std::uint8_t kIdleTriggerExit = 32;
  static constexpr std::uint8_t kIdleCollisionEnter = 64;

  SceneObject* object_ = nullptr;
  Engine* engine_ = nullptr;
  std::uint8_t idleHooks_ = 0;  // kIdle* bits of the hooks found not overridden
  bool enabled_ = true;
  bool created_ = false;
  bool active_ = false;  // last activation state reported through OnActivate/OnDeactivate
  bool firstFrameDone_ = false;
  bool destroyed_ = false;
  bool hookCandidate_ = false;  // in its scene's list of components that may join a pass
  std::uint64_t order_ = 0;     // creation order within its scene
  std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
