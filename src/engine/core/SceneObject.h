#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Scene;

/// An object of a scene: a name, a tag, an active flag, a transform, ordered children and
/// components. Objects are owned by their parent (or by their scene when at the root) and go away
/// with it.
///
/// Transform: local position, rotation and scale relative to the parent. World values compose
/// parent first. y is up; the forward axis is local z. Euler angles are in degrees (see Quat).
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Tag used for lookups; "Untagged" by default.
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own active flag (true by default).
  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object; components below it get OnActivate / OnDeactivate.
  void SetActive(bool active);

  // Hierarchy ---------------------------------------------------------------------------------
  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  /// Child at index; out of range writes a debug log line and gives null.
  SceneObject* Child(std::size_t index) const;
  /// Direct child by name, or null.
  SceneObject* FindChild(std::string_view name) const;
  /// Any descendant by name (depth first), or null.
  SceneObject* FindDescendant(std::string_view name) const;
  /// Creates an active child with the given name and identity local transform.
  SceneObject& CreateChild(std::string name);
  /// Moves this object under newParent (null: the scene root), keeping its world transform when
  /// keepWorld is true. Must stay within the same scene; a parent inside this object's own subtree
  /// is refused with a debug log line.
  void SetParent(SceneObject* newParent, bool keepWorld = true);
  /// Index among its parent's children (or among the scene's root objects).
  std::size_t SiblingIndex() const;
  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;

  // Transform ---------------------------------------------------------------------------------
  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::FromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 Forward() const { return Rotation().Rotate(Vec3::Forward()); }
  Vec3 Right() const { return Rotation().Rotate(Vec3::Right()); }
  Vec3 Up() const { return Rotation().Rotate(Vec3::Up()); }
  /// Local point to world.
  Vec3 TransformPoint(const Vec3& local) const;
  /// World point to local.
  Vec3 InverseTransformPoint(const Vec3& world) const;
  /// Product of the local scales up the hierarchy (ignores skew from rotated parents).
  Vec3 LossyScale() const;
  /// Turns the object so its forward axis points at target (world), keeping world up.
  void LookAt(const Vec3& target);

  /// Changes whenever this object's local transform is set (values come from one counter shared by
  /// all objects, so they only grow).
  std::uint64_t TransformVersion() const { return transformVersion_; }
  /// The newest TransformVersion given to any object so far.
  static std::uint64_t LatestTransformVersion();
  /// The largest TransformVersion of this object and everything below it: unchanged means nothing
  /// in the subtree moved. The physics skips the pose check of colliders under unmoved roots.
  std::uint64_t SubtreeVersion() const { return subtreeVersion_; }
  /// Changes whenever an object is moved to another parent (from one counter, so it only grows).
  static std::uint64_t ReparentVersion();
  /// The largest TransformVersion of this object and its ancestors: it changes whenever the world
  /// transform may have changed. The physics uses it to notice moves made by game code.
  std::uint64_t HierarchyVersion() const {
    std::uint64_t v = transformVersion_;
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
      v = v > p->transformVersion_ ? v : p->transformVersion_;
    return v;
  }

  // Components --------------------------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  /// This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }

  /// Marks the object (and its subtree) for destruction at the end of the frame.
  void Destroy();
  bool PendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Scene;
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);
  void RefreshHierarchyActive(bool parentActive);
  void NotifyActivation();
  void BumpTransform();
  std::unique_ptr<SceneObject> DetachChild(SceneObject* child);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t transformVersion_ = 1;
  std::uint64_t subtreeVersion_ = 1;
};

}  // namespace engine
