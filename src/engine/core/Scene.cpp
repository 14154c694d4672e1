/*
 * Owns a tree of objects and keeps flat component lists and per-tag caches beside it, so hook
 * passes and tag lookups need not walk the tree each time. Register and MarkComponentLive feed the
 * hook candidates and mark the pass lists stale; PassList rebuilds them on its next call. Removal
 * is deferred: CollectGarbage runs the destroy hooks of flagged objects, clears raw pointers to
 * their components, and only then frees the objects. A scene built asleep gets its creation hooks
 * from WakeUp.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
  // Destroy hooks run here while the physics world and the lists still exist; members are torn
  // down only after this body.
  DestroyAll();
}

SceneObject& Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  MarkTagChanged(roots_.back()->Tag());
  return *roots_.back();
}

SceneObject& Scene::CreateCopy(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation,
                               SceneObject* parent) {
  SceneObject& copy = parent != nullptr ? parent->CreateChild(tmpl.name) : CreateObject(tmpl.name);
  // The copy stays inactive while it is posed and filled, so it becomes active as a whole, with
  // its components and children in place.
  copy.SetActive(false);
  copy.SetPositionAndRotation(position, rotation);
  if (tmpl.build) tmpl.build(copy);
  copy.SetActive(true);
  return copy;
}

namespace {

// Visits a parent before its children and stops the whole walk once fn returns true. fn must not
// add or remove objects in the lists being walked.
template <class Fn>
bool VisitDepthFirst(const std::vector<std::unique_ptr<SceneObject>>& list, Fn&& fn) {
  for (const auto& o : list) {
    if (fn(*o)) return true;
    if (VisitDepthFirst(o->Children(), fn)) return true;
  }
  return false;
}

}  // namespace

const std::vector<SceneObject*>& Scene::Tagged(std::string_view tag) const {
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) it = tagged_.emplace(std::string(tag), TaggedObjects{}).first;
  TaggedObjects& cached = it->second;
  // Two stages are cached: all objects with the tag, and those now active. Stamps hold the
  // generation plus one, so 0 means stale even at generation 0; a hierarchy rebuild zeroes the
  // activity stamp to force the second stage too.
  if (cached.hierarchy != hierarchyGeneration_ + 1) {
    cached.all.clear();
    VisitDepthFirst(roots_, [&](SceneObject& o) {
      if (o.Tag() == tag) cached.all.push_back(&o);
      return false;
    });
    cached.hierarchy = hierarchyGeneration_ + 1;
    cached.activity = 0;
  }
  if (cached.activity != activityGeneration_ + 1) {
    cached.live.clear();
    for (SceneObject* o : cached.all) {
      if (o->ActiveInHierarchy() && !o->PendingDestroy()) cached.live.push_back(o);
    }
    cached.activity = activityGeneration_ + 1;
  }
  return cached.live;
}

void Scene::MarkTagChanged(std::string_view tag) {
  ++activityGeneration_;
  auto it = tagged_.find(tag);
  // Only this tag needs a new tree walk; the raised activity count makes other tags just filter
  // their kept objects again.
  if (it != tagged_.end()) it->second.hierarchy = 0;
}

void Scene::MarkTagsChanged(const SceneObject& object) {
  ++activityGeneration_;
  // The count above rises even when no tag is cached, because Engine::LiveComponents compares it
  // as well.
  if (tagged_.empty()) return;
  auto stale = [&](const SceneObject& o) {
    MarkTagChanged(o.Tag());
    return false;
  };
  stale(object);
  VisitDepthFirst(object.Children(), stale);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  const std::vector<SceneObject*>& found = Tagged(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  return Tagged(tag);
}

// Walks the tree on each call and, unlike the tag lookups, also returns inactive objects.
SceneObject* Scene::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  VisitDepthFirst(roots_, [&](SceneObject& o) {
    if (!o.PendingDestroy() && o.Name() == name) {
      found = &o;
      return true;
    }
    return false;
  });
  return found;
}

std::vector<SceneObject*> Scene::AllObjects() const {
  std::vector<SceneObject*> out;
  VisitDepthFirst(roots_, [&](SceneObject& o) {
    out.push_back(&o);
    return false;
  });
  return out;
}

void Scene::Register(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
  hookCandidates_.push_back(c);
  c->hookCandidate_ = true;
  MarkPassesStale();
  engine_.NoteMayHaveComeAlive(c);
}

void Scene::Unregister(const std::vector<Component*>& moved) {
  auto isMoved = [&](Component* c) { return std::find(moved.begin(), moved.end(), c) != moved.end(); };
  std::erase_if(components_, isMoved);
  std::erase_if(hookCandidates_, isMoved);
  for (Component* c : moved) c->hookCandidate_ = false;
  MarkPassesStale();
}

void Scene::MarkComponentLive(Component* c) {
  passesStale_ = passesGrew_ = true;
  ++liveGeneration_;
  if (c->hookCandidate_) return;
  // A revived component keeps its old order: with candidates 4 and 9, the return of 6 lands behind
  // 9, so PassList must sort before filling the passes.
  if (!hookCandidates_.empty() && hookCandidates_.back()->order_ > c->order_) candidatesUnsorted_ = true;
  hookCandidates_.push_back(c);
  c->hookCandidate_ = true;
}

const std::vector<Component*>& Scene::PassList(Pass pass) {
  if (passesStale_) {
    passesStale_ = false;
    for (auto& list : passes_) list.clear();
    std::erase_if(hookCandidates_, [](Component* c) {
      constexpr std::uint8_t kAll = Component::kIdleFrameHooks;
      // A component leaves the candidates when it cannot run, or when its first frame is done and
      // all its hooks are idle. Clearing hookCandidate_ lets MarkComponentLive add it again later.
      const bool drop = c->destroyed_ || !c->created_ || !c->active_ ||
                        (c->firstFrameDone_ && (c->idleHooks_ & kAll) == kAll);
      if (drop) c->hookCandidate_ = false;
      return drop;
    });
    if (candidatesUnsorted_) {
      candidatesUnsorted_ = false;
      std::sort(hookCandidates_.begin(), hookCandidates_.end(),
                [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    }
    for (Component* c : hookCandidates_) {
      if (!c->firstFrameDone_) passes_[kFirstFramePass].push_back(c);
      if ((c->idleHooks_ & Component::kIdlePhysicsStep) == 0) passes_[kPhysicsStepPass].push_back(c);
      if ((c->idleHooks_ & Component::kIdleFrame) == 0) passes_[kFramePass].push_back(c);
      if ((c->idleHooks_ & Component::kIdleLateFrame) == 0) passes_[kLateFramePass].push_back(c);
    }
  }
  return passes_[pass];
}

void Scene::WakeUp() {
  if (awake_) return;
  awake_ = true;
  // AllObjects returns a snapshot, so hooks may create objects without disturbing this loop.
  // Activity is checked on reaching each object, so one hidden by an earlier hook is passed over.
  for (SceneObject* o : AllObjects()) {
    if (!o->ActiveInHierarchy()) continue;
    // Index loop: a creation hook may add components to its own object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      c->DoCreate();
      c->RefreshActivation();
    }
  }
}

void Scene::CollectGarbage() {
  if (!hasGarbage_) return;
  // Lowered before the destroy hooks run, so garbage they report is kept for the next call.
  hasGarbage_ = false;
  std::function<void(SceneObject&)> destroyTree = [&](SceneObject& o) {
    for (auto& c : o.components_) c->DoDestroy();
    for (auto& child : o.children_) destroyTree(*child);
  };
  std::vector<SceneObject*> doomed;
  VisitDepthFirst(roots_, [&](SceneObject& o) {
    if (o.PendingDestroy()) {
      bool ancestorDoomed = false;
      for (SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) ancestorDoomed |= p->PendingDestroy();
      // Only the topmost flagged object is listed: if A and its child B are both flagged, freeing
      // A frees B, and a separate entry for B would dangle.
      if (!ancestorDoomed) doomed.push_back(&o);
    }
    return false;
  });
  // Hooks run for every doomed tree before anything is freed, so they can still reach each other's
  // objects.
  for (SceneObject* o : doomed) destroyTree(*o);
  std::vector<Component*> freed;
  for (Component* c : components_) {
    if (c->destroyed_) freed.push_back(c);
  }
  // Engine::ForgetComponents searches by address and needs this order; it must run before the
  // detaching below frees the components.
  std::sort(freed.begin(), freed.end());
  engine_.ForgetComponents(freed);
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  std::erase_if(hookCandidates_, [](Component* c) { return c->destroyed_; });
  MarkPassesStale();
  // Each detach below marks the tags of what it removes.
  for (SceneObject* o : doomed) {
    if (o->Parent() != nullptr) {
      o->Parent()->DetachChild(o);
    } else {
      // The returned owner is discarded, which frees the object and its subtree.
      DetachRoot(o);
    }
  }
}

void Scene::DestroyAll() {
  for (Component* c : components_) c->DoDestroy();
  components_.clear();
  hookCandidates_.clear();
  MarkPassesStale();
  MarkHierarchyChanged();
  roots_.clear();
}

// Passes ownership to the caller, or gives null when the object is not a root here. Component
// registrations and scene_ stay as they were, so Engine::SurviveSceneChanges updates both before
// AdoptRoot.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  MarkTagsChanged(**it);
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
  MarkTagsChanged(*root);
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

}  // namespace engine
