/*
 * Maintains the object tree of a scene while objects are tagged, shown, moved, given components or
 * marked for destruction. Each change to the tree tells the scene which cached lists went stale,
 * and activation changes run in two passes: first the flags of the subtree, then the hooks of its
 * components. World transforms are not stored but composed through the parents on request, with
 * version counters letting other code notice moves.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Shared by the objects of all scenes. Objects start at version 1 and the counter is raised before
// use, so the first change gives 2.
std::uint64_t nextTransformVersion = 1;
std::uint64_t reparentVersion = 1;
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::GetEngine() const {
  return scene_->GetEngine();
}

// Both tag lists go stale: the old one loses this object and the new one gains it.
void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  scene_->MarkTagChanged(tag_);
  tag_ = std::move(tag);
  scene_->MarkTagChanged(tag_);
}

// Under an inactive parent only the own flag changes in effect; the object stays inactive in the
// hierarchy until its ancestors are active too.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->MarkActivityChanged();
  RefreshHierarchyActive(parent_ == nullptr || parent_->activeInHierarchy_);
  NotifyActivation();
}

// Settles the flags of the whole subtree without running hooks, so a hook run later by
// NotifyActivation sees final values. Components are reported to the engine only on a change from
// inactive to active.
void SceneObject::RefreshHierarchyActive(bool parentActive) {
  const bool was = activeInHierarchy_;
  activeInHierarchy_ = parentActive && activeSelf_;
  if (activeInHierarchy_ && !was) {
    for (auto& c : components_) GetEngine().NoteMayHaveComeAlive(c.get());
  }
  for (auto& child : children_) child->RefreshHierarchyActive(activeInHierarchy_);
}

// Parents are notified before children, and creation comes before activation. Before the scene is
// awake nothing runs here.
void SceneObject::NotifyActivation() {
  if (!scene_->Awake()) return;
  // Index loops: a hook may add components or children to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (activeInHierarchy_) c->DoCreate();
    c->RefreshActivation();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyActivation();
}

SceneObject* SceneObject::Child(std::size_t index) const {
  if (index >= children_.size()) {
    DebugLog::Write("Scene object \"" + name_ + "\" has no child at index " + std::to_string(index) +
                    " (it has " + std::to_string(children_.size()) + ")");
    return nullptr;
  }
  return children_[index].get();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (SceneObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// The child copies the parent's hierarchy state, so one created under an inactive parent is
// inactive in the hierarchy although its own flag is true.
SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(*scene_, std::move(name));
  child->parent_ = this;
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  scene_->MarkTagChanged(children_.back()->Tag());
  return *children_.back();
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Marked while the object is still in the list, before ownership moves to the caller.
  scene_->MarkTagsChanged(**it);
  std::unique_ptr<SceneObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  ++reparentVersion;
  return owned;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, so making an object its own parent is refused as well.
  for (SceneObject* p = newParent; p != nullptr; p = p->parent_) {
    if (p == this) {
      DebugLog::Write("Scene object \"" + name_ + "\" cannot be placed under its own descendant \"" +
                      newParent->name_ + "\"");
      return;
    }
  }
  if (newParent != nullptr && newParent->scene_ != scene_) {
    DebugLog::Write("Scene object \"" + name_ + "\" cannot be placed under an object of another scene");
    return;
  }
  // Read before detaching, since world values are composed through the old parent.
  Vec3 worldPos = Position();
  Quat worldRot = Rotation();
  std::unique_ptr<SceneObject> self =
      parent_ != nullptr ? parent_->DetachChild(this) : scene_->DetachRoot(this);
  if (!self) return;
  if (newParent != nullptr) {
    self->parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    scene_->MarkTagsChanged(*newParent->children_.back());
  } else {
    scene_->AdoptRoot(std::move(self));
  }
  // Only position and rotation are restored. The local scale stays as it was, so the world size
  // may change with the new parent.
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  ++reparentVersion;
  // Needed even without keepWorld: the world transform may differ although no local value was set.
  // Runs after attaching, so the new ancestors get the new subtree version.
  BumpTransform();
  RefreshHierarchyActive(parent_ == nullptr || parent_->activeInHierarchy_);
  NotifyActivation();
}

std::size_t SceneObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : scene_->Roots();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

std::uint64_t SceneObject::ReparentVersion() {
  return reparentVersion;
}

std::uint64_t SceneObject::LatestTransformVersion() {
  return nextTransformVersion;
}

// Stamps the object and its ancestors, not its descendants; those notice the move through
// HierarchyVersion, which looks upward.
void SceneObject::BumpTransform() {
  transformVersion_ = ++nextTransformVersion;
  for (SceneObject* o = this; o != nullptr; o = o->parent_) o->subtreeVersion_ = transformVersion_;
}

void SceneObject::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  BumpTransform();
}
void SceneObject::SetLocalRotation(const Quat& q) {
  localRotation_ = q.Normalized();
  BumpTransform();
}
void SceneObject::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  BumpTransform();
}

Vec3 SceneObject::TransformPoint(const Vec3& p) const {
  Vec3 scaled{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
  Vec3 inParent = localPosition_ + localRotation_.Rotate(scaled);
  return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: parent, position, rotation, scale. With position x 10,
// scale 2 and no rotation, local x 1 maps to 12, and back through (12 - 10) / 2 to 1. An axis with
// zero scale gives 0.
Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
  Vec3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  Vec3 p = localRotation_.Inverse().Rotate(inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

// The object's own rotation and scale do not affect its position, only those of its ancestors do.
Vec3 SceneObject::Position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat SceneObject::Rotation() const {
  return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::LossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  }
  return s;
}

void SceneObject::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(const Quat& world) {
  SetLocalRotation(parent_ != nullptr ? parent_->Rotation().Inverse() * world : world);
}

void SceneObject::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void SceneObject::LookAt(const Vec3& target) {
  Vec3 dir = target - Position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
  if (dir.LengthSquared() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, Vec3::Up()));
}

// Object and engine are set before any hook can run. In an awake scene on an active object the
// creation hook runs before AddComponent returns; otherwise it waits until the scene wakes or the
// object becomes active.
void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  c->engine_ = &GetEngine();
  components_.push_back(std::move(component));
  scene_->Register(c);
  if (scene_->Awake() && activeInHierarchy_) {
    c->DoCreate();
    c->RefreshActivation();
  }
}

// Only sets marks, so the object stays in the tree and pointers to it hold until the scene
// collects garbage. Repeated calls do nothing.
void SceneObject::Destroy() {
  if (pendingDestroy_) return;
  pendingDestroy_ = true;
  scene_->MarkGarbage();
  scene_->MarkActivityChanged();
}

}  // namespace engine
