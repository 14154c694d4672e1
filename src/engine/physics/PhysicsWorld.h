#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Component;
class RigidBody;
class SceneObject;

/// What a ray hit.
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  ///< the hit collider's object
  Vec3 point{};
  Vec3 normal{};
  float distance = 0.0f;  ///< from the ray's origin, world units
};

/// What a ray cast looks for.
struct RayQuery {
  /// Trigger volumes are hit too (default true); ignored with viewBlockersOnly.
  bool hitTriggers = true;
  /// Only fixed colliders that block views (Collider::BlocksViews, not part of a body). Default false.
  bool viewBlockersOnly = false;
};

/// A collision between two solid colliders, as seen by one side.
struct CollisionContact {
  Collider* other = nullptr;           ///< the other side's collider
  SceneObject* otherObject = nullptr;  ///< the other collider's object
  Vec3 point{};                        ///< a contact point, world
  float relativeSpeed = 0.0f;          ///< speed of approach, m/s
};

/// One scene's physics, on Bullet. Bodies and colliders register themselves when activated and
/// leave when deactivated, so an inactive object can no longer be touched or entered.
///
/// Each step (Engine calls Step once per fixed step):
///  1. colliders and bodies moved by game code are pushed into the simulation;
///  2. the simulation advances by the step;
///  3. dynamic bodies write their poses back to their scene objects; trigger volumes that move
///     with a body follow it;
///  4. trigger enter / stay / exit and collision enter events go to the components of each
///     collider's object and, when different, of the object of the body the collider belongs to.
///     A trigger volume reports every collider that overlaps it, solid or trigger.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Gravity in m/s²; default (0, -9.81, 0).
  void SetGravity(const Vec3& g);

  /// Advances the simulation by dt seconds and sends the events.
  void Step(float dt);

  /// Closest hit along the ray within maxDistance (world units); triggers are hit unless
  /// hitTriggers is false. A zero direction hits nothing.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    bool hitTriggers = true);
  /// The same for what query asks for.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    const RayQuery& query);

  /// True when a fixed view blocker (see RayQuery::viewBlockersOnly) may reach into the box lo..hi
  /// (world units, lo <= hi on each axis). False means that no view ray lying wholly inside the box
  /// can hit anything. Brings poses up to date first, as Raycast does.
  bool ViewBlockersNear(const Vec3& lo, const Vec3& hi);
  /// Changes whenever a fixed collider joins or leaves the world, moves, changes shape or starts or
  /// stops blocking views, and never repeats across worlds: an answer of ViewBlockersNear holds
  /// while it stays the same. Current after Sync (Raycast and ViewBlockersNear call it).
  std::uint64_t FixedVersion() const;
  /// A collider in the world started or stopped blocking views (Collider calls it).
  void ViewBlockingChanged();

  /// The underlying Bullet world, for engine code only (the vehicle).
  btDiscreteDynamicsWorld& Native();

  /// Registration, called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(RigidBody& b);
  void RemoveBody(RigidBody& b);
  /// A collider's shape, trigger flag or owner changed.
  void MarkDirty(Collider& c);

  std::size_t ColliderCount() const;
  std::size_t BodyCount() const;

  /// Brings shapes and poses up to date (Step and Raycast call it).
  void Sync();

  struct Impl;

 private:
  // The components of a collider's object (and of its body's object) that take an event.
  static void Receivers(Collider& c, std::uint8_t idle, std::vector<Component*>& out);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
