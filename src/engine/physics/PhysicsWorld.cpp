#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerPairDispatcher.h"

namespace engine {
namespace {

using bullet::FromBt;
using bullet::ToBt;

// Collision groups: static geometry and static trigger volumes never test against each other.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupStaticTrigger = 16;
constexpr int kGroupMovingTrigger = 32;
constexpr int kMaskAll = -1;

enum class OwnerKind { kCollider = 1, kBody = 2 };

// Shared by every world, so that a version seen in one world is never met again in another (a scene
// loaded later can get the same address).
std::atomic<std::uint64_t> fixedVersions{0};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about 8 MB written
// through when the world is made. A level has at most a dozen or so touching pairs (the rest of the
// city sleeps or never meets), and a pool that runs out takes more from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vec3& scale) {
  Vec3 e = c.Extents();
  Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  if (c.ShapeKind() == Collider::Shape::kSphere) {
    float r = e.x * 0.5f * std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(r, 0.001f));
  }
  btVector3 half(std::max(e.x * s.x * 0.5f, 0.001f), std::max(e.y * s.y * 0.5f, 0.001f),
                 std::max(e.z * s.z * 0.5f, 0.001f));
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(std::min(0.04f, static_cast<float>(half.minAxis()) * 0.5f));
  return box;
}

btTransform PoseOf(const SceneObject& o, const Vec3& localOffset) {
  Vec3 s = o.LossyScale();
  Vec3 scaled{localOffset.x * s.x, localOffset.y * s.y, localOffset.z * s.z};
  Quat r = o.Rotation();
  return btTransform(ToBt(r), ToBt(o.Position() + r.Rotate(scaled)));
}

}  // namespace

struct PhysicsWorld::Impl {
  struct BodyEntry;
  struct ColliderEntry {
    Collider* collider = nullptr;
    BodyEntry* body = nullptr;  // owning body, for solids and triggers alike
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // static solids and every trigger
    std::uint64_t poseVersion = 0;
    Vec3 shapeScale{};
    bool shapeDirty = true;
  };
  struct BodyEntry {
    RigidBody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<Collider*> children;
    std::unique_ptr<btRigidBody> rb;
    std::uint64_t writtenVersion = 0;
    bool inWorld = false;
  };
  using PairKey = TriggerPairDispatcher::PairKey;

  // Pairs that can never count are not formed: a trigger with the body it rides on, or two triggers
  // riding on the same body (the bus's two sensors overlap each other all the time, and Bullet would
  // work out their contact every step for nothing). The groups and masks are tested as Bullet does.
  struct SameBodyFilter : btOverlapFilterCallback {
    static const BodyEntry* BodyOf(const btBroadphaseProxy& p) {
      const auto* o = static_cast<const btCollisionObject*>(p.m_clientObject);
      if (o->getUserIndex() == static_cast<int>(OwnerKind::kBody))
        return static_cast<const BodyEntry*>(o->getUserPointer());
      return static_cast<const ColliderEntry*>(o->getUserPointer())->body;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
          (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
      // Only these ride on bodies; a fixed collider is never looked at.
      constexpr int kRiders = kGroupDynamic | kGroupKinematic | kGroupMovingTrigger;
      if ((a->m_collisionFilterGroup & kRiders) == 0 || (b->m_collisionFilterGroup & kRiders) == 0)
        return true;
      const BodyEntry* body = BodyOf(*a);
      return body == nullptr || body != BodyOf(*b);
    }
  };
  SameBodyFilter sameBody;

  btDefaultCollisionConfiguration config{PoolSizes()};
  // Pairs with a trigger are settled by the engine's overlap test (see TriggerPairDispatcher).
  TriggerPairDispatcher dispatcher{
      &config, [this](const btCollisionObject* o, int child) { return ColliderOf(o, child); }};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<ColliderEntry>> colliders;  // registration order
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;
  std::unordered_map<std::uint64_t, ColliderEntry*> colliderBySerial;
  std::unordered_map<const RigidBody*, BodyEntry*> bodyIndex;
  bool structureDirty = false;
  // Colliders with their own Bullet object, and LatestTransformVersion at the last pose check
  // (an object whose HierarchyVersion is not newer has not moved since).
  std::vector<std::pair<ColliderEntry*, const SceneObject*>> standalones;
  std::uint64_t posesCheckedAt = 0;
  // The standalones grouped by the root object above them (standalones is kept in root order): a
  // root whose SubtreeVersion is not newer than the last check has nothing under it that moved, so
  // its whole group is skipped (the city's hundreds of static colliders, a hidden level group).
  struct RootGroup {
    const SceneObject* root;
    std::size_t begin, end;
  };
  std::vector<RootGroup> rootGroups;
  std::uint64_t groupedAt = 0;  // ReparentVersion when the groups were made

  static const SceneObject* RootOf(const SceneObject* o) {
    while (o->Parent() != nullptr) o = o->Parent();
    return o;
  }
  void GroupByRoot() {
    // Each collider's root found once, not again in every comparison of the sort.
    rooted.clear();
    for (const auto& s : standalones) rooted.push_back({RootOf(s.second), s});
    std::stable_sort(rooted.begin(), rooted.end(),
                     [](const Rooted& a, const Rooted& b) { return a.root < b.root; });
    rootGroups.clear();
    for (std::size_t i = 0; i < rooted.size(); ++i) {
      standalones[i] = rooted[i].standalone;
      if (rootGroups.empty() || rootGroups.back().root != rooted[i].root)
        rootGroups.push_back({rooted[i].root, i, i});
      rootGroups.back().end = i + 1;
    }
    groupedAt = SceneObject::ReparentVersion();
  }
  struct Rooted {
    const SceneObject* root;
    std::pair<ColliderEntry*, const SceneObject*> standalone;
  };
  std::vector<Rooted> rooted;  // scratch list of GroupByRoot
  // Pairs touching at the end of the last step, sorted; a collider leaving the world takes its
  // pairs out (no exit event).
  std::vector<PairKey> triggerPairs;
  std::vector<PairKey> collisionPairs;
  // Scratch lists of Step, kept so that a step allocates nothing once they have grown.
  struct Contact {
    PairKey key;
    float speed;
    Vec3 point;
  };
  std::vector<PairKey> stepTriggers, previousTriggers, previousCollisions;
  std::vector<Contact> stepCollisions;
  std::vector<Component*> receivers;
  // Grows whenever a collider joins or leaves the world (see Step's events).
  std::uint64_t membership = 0;
  // See PhysicsWorld::FixedVersion.
  std::uint64_t fixedVersion = 0;
  void FixedChanged() { fixedVersion = ++fixedVersions; }

  // What a view ray may meet: bodies move, so a view looks past them; of the fixed colliders, those
  // that block views.
  static bool IsViewBlocker(const btCollisionObject* obj) {
    if (obj->getUserIndex() != static_cast<int>(OwnerKind::kCollider)) return false;
    const Collider* c = static_cast<const ColliderEntry*>(obj->getUserPointer())->collider;
    return c->BlocksViews() && c->AttachedBody() == nullptr;
  }

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static AABBs are refreshed by hand when a static collider moves.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&sameBody);
    dispatcher.Attach(world);
  }

  ~Impl() {
    for (auto& c : colliders) RemoveStandalone(*c);
    for (auto& b : bodies) RemoveRigid(*b);
  }

  void RemoveStandalone(ColliderEntry& e) {
    if (!e.standalone) return;
    if (e.standalone->getWorldArrayIndex() >= 0) {
      world.removeCollisionObject(e.standalone.get());
    } else if (btBroadphaseProxy* proxy = e.standalone->getBroadphaseHandle()) {
      // A fixed collider is only in the broadphase (see AddFixed): taken out as the world would.
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
      broadphase.destroyProxy(proxy, &dispatcher);
      e.standalone->setBroadphaseHandle(nullptr);
    }
    e.standalone.reset();
  }

  // Fixed colliders (static solids and static triggers, hundreds in a city) go into the broadphase
  // only, not the world's object list: Bullet walks that list several times every step (bounds,
  // kinematic state, islands) although these never move on their own and sleep. Pairs, contacts and
  // rays all come from the broadphase, so they behave as before; SyncPoses refreshes the bounds of
  // one that a scene moves, and the world never touches them by itself.
  void AddFixed(btCollisionObject& o, int group, int mask) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(
        broadphase.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o, group, mask, &dispatcher));
  }

  void RemoveRigid(BodyEntry& b) {
    if (b.rb && b.inWorld) world.removeRigidBody(b.rb.get());
    b.inWorld = false;
  }

  BodyEntry* ResolveBody(const Collider& c) {
    for (const SceneObject* o = &c.Object(); o != nullptr; o = o->Parent()) {
      if (auto* rb = o->GetComponent<RigidBody>()) {
        auto it = bodyIndex.find(rb);
        return it != bodyIndex.end() ? it->second : nullptr;
      }
    }
    return nullptr;
  }

  Collider* ColliderOf(const btCollisionObject* obj, int childIndex) {
    if (obj == nullptr) return nullptr;
    if (obj->getUserIndex() == static_cast<int>(OwnerKind::kCollider)) {
      return static_cast<ColliderEntry*>(obj->getUserPointer())->collider;
    }
    auto* b = static_cast<BodyEntry*>(obj->getUserPointer());
    if (b == nullptr || b->children.empty()) return nullptr;
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= b->children.size())
      return b->children.front();
    return b->children[static_cast<std::size_t>(childIndex)];
  }

  void RebuildBody(BodyEntry& b) {
    RigidBody& body = *b.body;
    const SceneObject& bo = body.Object();
    Quat bodyRot = bo.Rotation();
    Vec3 bodyPos = bo.Position();
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (Collider* c : b.children) {
      const SceneObject& co = c->Object();
      auto shape = MakeShape(*c, co.LossyScale());
      btTransform world = PoseOf(co, c->Center());
      Vec3 rel = bodyRot.Inverse().Rotate(FromBt(world.getOrigin()) - bodyPos) - body.CenterOfMass();
      Quat relRot = bodyRot.Inverse() * co.Rotation();
      compound->addChildShape(btTransform(ToBt(relRot), ToBt(rel)), shape.get());
      shapes.push_back(std::move(shape));
    }
    if (b.children.empty()) {
      // A body needs some shape to have inertia; a small sphere stands in until colliders arrive.
      auto shape = std::make_unique<btSphereShape>(0.1f);
      compound->addChildShape(btTransform::getIdentity(), shape.get());
      shapes.push_back(std::move(shape));
    }
    float mass = body.IsKinematic() ? 0.0f : std::max(body.Mass(), 0.001f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) compound->calculateLocalInertia(mass, inertia);
    btTransform start(ToBt(bodyRot), ToBt(bodyPos + bodyRot.Rotate(body.CenterOfMass())));
    if (!b.rb) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
      info.m_startWorldTransform = start;
      b.rb = std::make_unique<btRigidBody>(info);
      b.rb->setUserPointer(&b);
      b.rb->setUserIndex(static_cast<int>(OwnerKind::kBody));
      b.rb->setLinearVelocity(ToBt(body.pendingVelocity_));
      b.rb->setAngularVelocity(ToBt(body.pendingAngular_));
      b.writtenVersion = bo.HierarchyVersion();
    } else {
      RemoveRigid(b);
      b.rb->setCollisionShape(compound.get());
      b.rb->setMassProps(mass, inertia);
      b.rb->updateInertiaTensor();
    }
    b.rb->setDamping(body.linearDamping_, body.angularDamping_);
    b.rb->setFriction(body.friction_);
    if (body.IsKinematic()) {
      b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Bodies never sleep: a bus held at a stop must keep reporting that it is inside the stop.
    b.rb->setActivationState(DISABLE_DEACTIVATION);
    body.native_ = b.rb.get();
    int group = body.IsKinematic() ? kGroupKinematic : kGroupDynamic;
    int mask = body.IsKinematic() ? (kGroupDynamic | kGroupStaticTrigger | kGroupMovingTrigger) : kMaskAll;
    world.addRigidBody(b.rb.get(), group, mask);
    b.inWorld = true;
    b.compound = std::move(compound);  // after the body points at the new shape
    b.childShapes = std::move(shapes);
    body.ApplyConstraints();
  }

  void BuildStandalone(ColliderEntry& e) {
    Collider& c = *e.collider;
    const SceneObject& o = c.Object();
    RemoveStandalone(e);
    e.shapeScale = o.LossyScale();
    e.shape = MakeShape(c, e.shapeScale);
    e.standalone = std::make_unique<btCollisionObject>();
    e.standalone->setCollisionShape(e.shape.get());
    e.standalone->setWorldTransform(PoseOf(o, c.Center()));
    e.standalone->setUserPointer(&e);
    e.standalone->setUserIndex(static_cast<int>(OwnerKind::kCollider));
    e.standalone->setFriction(c.Friction());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    int group = kGroupStatic;
    int mask = kGroupDynamic | kGroupMovingTrigger;
    if (c.IsTrigger()) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      if (e.body != nullptr) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = kGroupMovingTrigger;
        mask = kMaskAll;
      } else {
        group = kGroupStaticTrigger;
        mask = kGroupDynamic | kGroupKinematic | kGroupMovingTrigger;
      }
    }
    e.standalone->setCollisionFlags(flags);
    // Fixed colliders sleep so Bullet stops refreshing their bounds (SyncPoses does when one moves);
    // every pair they form holds a body or riding trigger, which never sleep, so none is lost.
    e.standalone->setActivationState(e.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (e.body != nullptr) {
      world.addCollisionObject(e.standalone.get(), group, mask);
    } else {
      AddFixed(*e.standalone, group, mask);
    }
    e.poseVersion = o.HierarchyVersion();
    e.shapeDirty = false;
  }

  void SyncStructure() {
    structureDirty = false;
    FixedChanged();  // colliders came, went or changed shape
    std::unordered_map<BodyEntry*, std::vector<Collider*>> children;
    for (auto& e : colliders) {
      e->body = ResolveBody(*e->collider);
      if (!e->collider->IsTrigger() && e->body != nullptr) {
        RemoveStandalone(*e);
        children[e->body].push_back(e->collider);
      }
    }
    for (auto& b : bodies) {
      auto& now = children[b.get()];
      bool changed = !b->rb || now != b->children;
      for (Collider* c : now) changed |= colliderIndex[c]->shapeDirty;
      if (changed) {
        b->children = now;
        for (Collider* c : now) colliderIndex[c]->shapeDirty = false;
        RebuildBody(*b);
      }
    }
    for (auto& e : colliders) {
      if (e->collider->IsTrigger() || e->body == nullptr) {
        if (!e->standalone || e->shapeDirty) BuildStandalone(*e);
      }
    }
    standalones.clear();
    for (auto& e : colliders)
      if (e->standalone) standalones.emplace_back(e.get(), &e->collider->Object());
    GroupByRoot();
  }

  // A fixed collider left the world while the structure was otherwise current: its entry leaves
  // the pose check's list in place (the order of the rest, and so their groups, stay as a rebuild
  // would make them), instead of a rebuild that looks for the body of every collider in the city
  // through the components of its ancestors (a served stop's volumes and shelter leave mid-level).
  void DropFixedStandalone(const ColliderEntry* e) {
    FixedChanged();
    auto it =
        std::find_if(standalones.begin(), standalones.end(), [&](const auto& s) { return s.first == e; });
    if (it == standalones.end()) return;
    const auto at = static_cast<std::size_t>(it - standalones.begin());
    standalones.erase(it);
    for (auto g = rootGroups.begin(); g != rootGroups.end();) {
      if (g->begin > at) --g->begin;
      if (g->end > at) --g->end;
      g = g->begin == g->end ? rootGroups.erase(g) : g + 1;
    }
  }

  void SyncPoses() {
    for (auto& b : bodies) {
      if (!b->rb) continue;
      const SceneObject& o = b->body->Object();
      std::uint64_t v = o.HierarchyVersion();
      if (b->body->IsKinematic() || v != b->writtenVersion) {
        Quat r = o.Rotation();
        btTransform t(ToBt(r), ToBt(o.Position() + r.Rotate(b->body->CenterOfMass())));
        b->rb->setWorldTransform(t);
        b->rb->setInterpolationWorldTransform(t);
        world.updateSingleAabb(b->rb.get());
        b->writtenVersion = v;
      }
    }
    if (groupedAt != SceneObject::ReparentVersion()) GroupByRoot();
    for (const RootGroup& g : rootGroups) {
      if (g.root->SubtreeVersion() <= posesCheckedAt) continue;
      for (std::size_t i = g.begin; i < g.end; ++i) {
        auto [e, object] = standalones[i];
        const SceneObject& o = *object;
        std::uint64_t v = o.HierarchyVersion();
        if (v <= posesCheckedAt || v == e->poseVersion) continue;
        e->poseVersion = v;
        if (e->body == nullptr) FixedChanged();
        Vec3 s = o.LossyScale();
        if (!(s == e->shapeScale)) {
          BuildStandalone(*e);
          continue;
        }
        e->standalone->setWorldTransform(PoseOf(o, e->collider->Center()));
        if (e->body != nullptr) {
          MoveRider(*e->standalone, e->body->rb ? e->body->rb->getLinearVelocity() : btVector3(0, 0, 0));
        } else {
          world.updateSingleAabb(e->standalone.get());
        }
      }
    }
    posesCheckedAt = SceneObject::LatestTransformVersion();
  }

  // A trigger riding on a body moves with it in every step, and each new place in the broadphase
  // is a tree update and a search for new pairs. Its broadphase bounds are kept kRiderSlack (m)
  // wider than Bullet's all round and reach further ahead by where the body's speed takes it in
  // kRiderLead (s), so that they need moving less often (the bus's sensors in one step of eleven
  // instead of four of ten); a pair that the wider bounds form early is settled by the narrow phase
  // (no overlap, no event), as every pair is, and for a trigger pair that costs little. Wider slack
  // all round forms more pairs than it saves moves.
  static constexpr float kRiderSlack = 0.1f;
  static constexpr float kRiderLead = 0.15f;
  void MoveRider(btCollisionObject& o, const btVector3& velocity) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // What Bullet's own update asks for: the shape's bounds and the contact threshold.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    auto* proxy = static_cast<btDbvtProxy*>(o.getBroadphaseHandle());
    if (proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) return;
    btVector3 slackLo(kRiderSlack, kRiderSlack, kRiderSlack), slackHi = slackLo;
    for (int i = 0; i < 3; ++i) {
      const btScalar ahead = velocity[i] * kRiderLead;
      if (ahead > 0)
        slackHi[i] += ahead;
      else
        slackLo[i] -= ahead;
    }
    broadphase.setAabb(proxy, lo - slackLo, hi + slackHi, &dispatcher);
  }

  void WriteBack() {
    for (auto& b : bodies) {
      if (!b->rb || b->body->IsKinematic()) continue;
      SceneObject& o = b->body->Object();
      const btTransform& t = b->rb->getWorldTransform();
      Quat r = FromBt(t.getRotation()).Normalized();
      o.SetPositionAndRotation(FromBt(t.getOrigin()) - r.Rotate(b->body->CenterOfMass()), r);
      b->writtenVersion = o.HierarchyVersion();
    }
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->world.setGravity(ToBt(g));
}
btDiscreteDynamicsWorld& PhysicsWorld::Native() {
  return impl_->world;
}
std::size_t PhysicsWorld::ColliderCount() const {
  return impl_->colliders.size();
}
std::size_t PhysicsWorld::BodyCount() const {
  return impl_->bodies.size();
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (impl_->colliderIndex.count(&c)) return;
  auto e = std::make_unique<Impl::ColliderEntry>();
  e->collider = &c;
  impl_->colliderIndex[&c] = e.get();
  impl_->colliderBySerial[c.Serial()] = e.get();
  impl_->colliders.push_back(std::move(e));
  ++impl_->membership;
  c.inWorld_ = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  auto it = impl_->colliderIndex.find(&c);
  if (it == impl_->colliderIndex.end()) return;
  Impl::ColliderEntry* e = it->second;
  const bool fixedAlone = !impl_->structureDirty && e->standalone && e->body == nullptr;
  impl_->RemoveStandalone(*e);
  impl_->colliderIndex.erase(it);
  impl_->colliderBySerial.erase(c.Serial());
  ++impl_->membership;
  // Pairs with a collider that left the world end silently: no exit event.
  std::erase_if(impl_->triggerPairs,
                [&](const Impl::PairKey& k) { return k.first == c.Serial() || k.second == c.Serial(); });
  std::erase_if(impl_->collisionPairs,
                [&](const Impl::PairKey& k) { return k.first == c.Serial() || k.second == c.Serial(); });
  if (fixedAlone) {
    impl_->DropFixedStandalone(e);
  } else {
    impl_->structureDirty = true;
  }
  std::erase_if(impl_->colliders, [&](auto& p) { return p.get() == e; });
  c.inWorld_ = false;
  c.attachedBody_ = nullptr;
}

void PhysicsWorld::AddBody(RigidBody& b) {
  if (impl_->bodyIndex.count(&b)) return;
  auto e = std::make_unique<Impl::BodyEntry>();
  e->body = &b;
  impl_->bodyIndex[&b] = e.get();
  impl_->bodies.push_back(std::move(e));
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  auto it = impl_->bodyIndex.find(&b);
  if (it == impl_->bodyIndex.end()) return;
  Impl::BodyEntry* e = it->second;
  impl_->RemoveRigid(*e);
  b.native_ = nullptr;
  for (auto& c : impl_->colliders) {
    if (c->body == e) {
      c->body = nullptr;
      c->collider->attachedBody_ = nullptr;
      c->shapeDirty = true;  // triggers riding on it become static ones
    }
  }
  impl_->bodyIndex.erase(it);
  std::erase_if(impl_->bodies, [&](auto& p) { return p.get() == e; });
  impl_->structureDirty = true;
}

void PhysicsWorld::MarkDirty(Collider& c) {
  auto it = impl_->colliderIndex.find(&c);
  if (it == impl_->colliderIndex.end()) return;
  it->second->shapeDirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::ViewBlockingChanged() {
  impl_->FixedChanged();
}

std::uint64_t PhysicsWorld::FixedVersion() const {
  return impl_->fixedVersion;
}

bool PhysicsWorld::ViewBlockersNear(const Vec3& lo, const Vec3& hi) {
  Sync();
  // The broadphase's bounds of every collider, as a ray sees them: a ray meets no collider whose
  // bounds it does not cross.
  struct Finder : btBroadphaseAabbCallback {
    bool found = false;
    bool process(const btBroadphaseProxy* proxy) override {
      found = found || Impl::IsViewBlocker(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } finder;
  impl_->broadphase.aabbTest(ToBt(lo), ToBt(hi), finder);
  return finder.found;
}

void PhysicsWorld::Sync() {
  // Owners change only with the structure (every change of one marks it dirty).
  if (impl_->structureDirty) {
    impl_->SyncStructure();
    for (auto& e : impl_->colliders) e->collider->attachedBody_ = e->body ? e->body->body : nullptr;
  }
  impl_->SyncPoses();
}

// Every live component of a collider's object and, when different, of its body's object, into out
// (cleared first), leaving out those whose hook for this event was found not overridden (idle). A
// snapshot: handlers may add components while the events go out.
void PhysicsWorld::Receivers(Collider& c, std::uint8_t idle, std::vector<Component*>& out) {
  out.clear();
  auto add = [&](const SceneObject& o) {
    for (auto& comp : o.Components()) {
      if ((comp->idleHooks_ & idle) == 0 && comp->IsActiveAndEnabled()) out.push_back(comp.get());
    }
  };
  add(c.Object());
  if (RigidBody* b = c.AttachedBody(); b != nullptr && &b->Object() != &c.Object()) add(b->Object());
}

void PhysicsWorld::Step(float dt) {
  Sync();
  Impl& m = *impl_;
  m.world.stepSimulation(dt, 0, dt);
  m.WriteBack();

  // This step's touching pairs, each once, in key order (the order the events go out in). The
  // lists are kept between steps so a step allocates nothing once they have grown.
  std::vector<Impl::PairKey>& triggers = m.stepTriggers;
  std::vector<Impl::Contact>& collisions = m.stepCollisions;
  triggers.clear();
  collisions.clear();
  const int manifolds = m.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* man = m.dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < man->getNumContacts(); ++p) {
      const btManifoldPoint& pt = man->getContactPoint(p);
      if (pt.getDistance() >= 0.0f) continue;
      Collider* a = m.ColliderOf(man->getBody0(), pt.m_index0);
      Collider* b = m.ColliderOf(man->getBody1(), pt.m_index1);
      const std::optional<Impl::PairKey> found = TriggerPairDispatcher::KeyOf(a, b);
      if (!found) continue;
      const Impl::PairKey key = *found;
      if (a->IsTrigger() || b->IsTrigger()) {
        triggers.push_back(key);
      } else {
        auto va = a->AttachedBody() ? a->AttachedBody()->Velocity() : Vec3{};
        auto vb = b->AttachedBody() ? b->AttachedBody()->Velocity() : Vec3{};
        collisions.push_back({key, (va - vb).Length(), FromBt(pt.getPositionWorldOnA())});
      }
    }
  }
  triggers.insert(triggers.end(), m.dispatcher.Overlaps().begin(), m.dispatcher.Overlaps().end());
  std::sort(triggers.begin(), triggers.end());
  triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
  // A pair's first contact point (in manifold order) is the one reported.
  std::stable_sort(collisions.begin(), collisions.end(),
                   [](const Impl::Contact& x, const Impl::Contact& y) { return x.key < y.key; });
  collisions.erase(std::unique(collisions.begin(), collisions.end(),
                               [](const Impl::Contact& x, const Impl::Contact& y) { return x.key == y.key; }),
                   collisions.end());

  auto lookup = [&](std::uint64_t serial) -> Collider* {
    auto it = m.colliderBySerial.find(serial);
    return it == m.colliderBySerial.end() ? nullptr : it->second->collider;
  };
  std::vector<Component*>& receivers = m.receivers;
  // Sends one side's event to the receivers of self while other is still in the world: an earlier
  // handler may take it out, so it is looked up again whenever a handler has added or removed a
  // collider (most handlers do neither).
  auto sendSide = [&](Collider& self, Collider& other, std::uint8_t idle, auto&& call) {
    Receivers(self, idle, receivers);
    std::uint64_t seen = m.membership;
    bool otherIn = lookup(other.Serial()) != nullptr;
    for (std::size_t r = 0; r < receivers.size(); ++r) {
      if (m.membership != seen) {
        seen = m.membership;
        otherIn = lookup(other.Serial()) != nullptr;
      }
      Component* comp = receivers[r];
      if (otherIn && comp->IsActiveAndEnabled()) call(*comp);
    }
  };
  enum class Kind { kEnter, kStay, kExit };
  auto sendTrigger = [&](const Impl::PairKey& key, Kind kind) {
    // Look both up again: an earlier handler may have taken one out of the world.
    Collider* a = lookup(key.first);
    Collider* b = lookup(key.second);
    if (a == nullptr || b == nullptr) return;
    const std::uint8_t idle = kind == Kind::kEnter  ? Component::kIdleTriggerEnter
                              : kind == Kind::kStay ? Component::kIdleTriggerStay
                                                    : Component::kIdleTriggerExit;
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      sendSide(*self, *other, idle, [&, other = other](Component& comp) {
        if (kind == Kind::kEnter) comp.OnTriggerEnter(*other);
        if (kind == Kind::kStay) comp.OnTriggerStay(*other);
        if (kind == Kind::kExit) comp.OnTriggerExit(*other);
      });
    }
  };
  // Pairs that touched last step (sorted, as kept): enter or stay now, exit when gone. A handler
  // that takes a collider out of the world edits m.triggerPairs, so the step works on its copy.
  std::vector<Impl::PairKey>& previous = m.previousTriggers;
  previous.swap(m.triggerPairs);
  m.triggerPairs.assign(triggers.begin(), triggers.end());
  for (const auto& key : triggers) {
    sendTrigger(key, std::binary_search(previous.begin(), previous.end(), key) ? Kind::kStay : Kind::kEnter);
  }
  for (const auto& key : previous) {
    if (!std::binary_search(triggers.begin(), triggers.end(), key)) sendTrigger(key, Kind::kExit);
  }

  std::vector<Impl::PairKey>& before = m.previousCollisions;
  before.swap(m.collisionPairs);
  m.collisionPairs.clear();
  for (const Impl::Contact& hit : collisions) m.collisionPairs.push_back(hit.key);
  for (const Impl::Contact& hit : collisions) {
    if (std::binary_search(before.begin(), before.end(), hit.key)) continue;
    Collider* a = lookup(hit.key.first);
    Collider* b = lookup(hit.key.second);
    if (a == nullptr || b == nullptr) continue;
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      const CollisionContact contact{other, &other->Object(), hit.point, hit.speed};
      sendSide(*self, *other, Component::kIdleCollisionEnter,
               [&](Component& comp) { comp.OnCollisionEnter(contact); });
    }
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                bool hitTriggers) {
  return Raycast(origin, direction, maxDistance, RayQuery{hitTriggers, false});
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                const RayQuery& query) {
  Vec3 dir = direction.Normalized();
  if (dir.LengthSquared() < 0.5f || maxDistance <= 0.0f) return std::nullopt;
  Sync();
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool triggers = true;
    bool views = false;
    int childIndex = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (views) return Impl::IsViewBlocker(obj);
      if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
      return triggers || !(obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      if (r.m_hitFraction <= m_closestHitFraction) {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      }
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * maxDistance);
  Callback cb(from, to);
  cb.triggers = query.hitTriggers;
  cb.views = query.viewBlockersOnly;
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  Collider* c = impl_->ColliderOf(cb.m_collisionObject, cb.childIndex);
  if (c == nullptr) return std::nullopt;
  RaycastHit hit;
  hit.collider = c;
  hit.object = &c->Object();
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace engine
