/*
 * Runs the game frame by frame: it advances the clock, swaps scenes, steps physics and calls
 * component hooks, visiting the carry-over scene before the active one. Load requests only store
 * an index or queue a load; FinishSceneLoads carries out at most one per frame, ahead of the hook
 * passes, while LoadSceneNow does not wait. Both routes end in ReplaceScene, which frees the old
 * scene, builds the new one and then wakes it. Destroyed objects are collected at the end of the
 * frame, so the passes can work with raw component pointers.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/audio/AudioEvents.h"
#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/DebugLog.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

class NoProgress final : public LoadProgress {
 public:
  void Report(float) override {}
};

void LogUnknownScene(std::string_view what) {
  DebugLog::Write("Scene " + std::string(what) + " is not in the scene catalogue; nothing was loaded");
}

}  // namespace

Engine::Engine()
    : audio_(std::make_unique<AudioEvents>()),
      carryOver_(std::make_unique<Scene>(*this, "CarryOver", -1)),
      active_(std::make_unique<Scene>(*this, "", -1)) {
  // Both scenes are still empty, so WakeUp would have nothing to visit. FindComponent and
  // LiveComponents reuse kept answers only while both flags are set.
  carryOver_->awake_ = true;
  active_->awake_ = true;
}

Engine::~Engine() {
  // Scenes first: their components cancel calls and sequences as they go.
  active_.reset();
  carryOver_.reset();
  sequences_.Clear();
  calls_.Clear();
  asyncLoads_.clear();
}

template <class Fn>
void Engine::ForEachLiveComponent(Scene::Pass pass, Fn&& fn) {
  for (Scene* scene : {carryOver_.get(), active_.get()}) {
    // Components added during the pass join in the next one; destroyed ones stay (flagged, not
    // freed) until the end of the frame.
    const std::uint64_t addedAfter = scene->nextOrder_;
    const std::vector<Component*>& list = scene->PassList(pass);
    // A fresh list holds only live components, and any component going out of life (hidden,
    // disabled, destroyed) or coming to it changes the generation: while it stands, the list needs
    // no check of each one's flags and object.
    std::uint64_t listed = scene->liveGeneration_;
    scene->passesGrew_ = false;
    for (std::size_t i = 0; i < list.size();) {
      Component* c = list[i];
      const bool live = scene->liveGeneration_ == listed || (!c->destroyed_ && c->IsActiveAndEnabled());
      // Register hands out rising order numbers: if nextOrder_ was 10 when the pass began, a
      // component added by a hook gets 10 or more and is skipped even when a rebuilt list contains
      // it.
      if (!live || c->order_ >= addedAfter) {
        ++i;
        continue;
      }
      fn(*c);
      if (!scene->passesGrew_) {
        ++i;
        continue;
      }
      // A hook brought components to life: the ones later in creation order still get this pass.
      scene->passesGrew_ = false;
      // PassList refills the same vector, so the reference holds but the index does not. With
      // orders 3, 7, 9, if the hook of 7 revives 5 and 8, the list becomes 3, 5, 7, 8, 9 and the
      // search resumes at 8; 5 waits for the next pass. Searching by order works even if the
      // current component has left the list.
      const std::uint64_t done = c->order_;
      scene->PassList(pass);
      listed = scene->liveGeneration_;
      i = static_cast<std::size_t>(
          std::upper_bound(list.begin(), list.end(), done,
                           [](std::uint64_t order, const Component* x) { return order < x->order_; }) -
          list.begin());
    }
  }
}

void Engine::Frame(float unscaledSeconds) {
  clock_.BeginFrame(unscaledSeconds);
  FinishSceneLoads();
  RunPhysicsSteps();
  ForEachLiveComponent(Scene::kFirstFramePass, [](Component& c) {
    // The list is rebuilt only when stale, so it can still hold components that have had their
    // first frame.
    if (!c.firstFrameDone_) c.DoFirstFrameIfNeeded();
  });
  ForEachLiveComponent(Scene::kFramePass, [](Component& c) { c.OnFrame(); });
  calls_.RunDue();
  sequences_.ResumeDue();
  ForEachLiveComponent(Scene::kLateFramePass, [](Component& c) { c.OnLateFrame(); });
  carryOver_->CollectGarbage();
  active_->CollectGarbage();
}

void Engine::RunFrames(int count, float secondsPerFrame) {
  for (int i = 0; i < count; ++i) Frame(secondsPerFrame);
}

void Engine::RunPhysicsSteps() {
  physicsAccumulator_ += clock_.DeltaTime();
  int steps = 0;
  // A 0.05 s frame gives two steps and carries about 0.01 s over. At time scale 2 a 0.25 s frame
  // adds 0.5 s: twelve steps use 0.24 s and the rest is dropped.
  while (physicsAccumulator_ + FrameClock::kTimeEpsilon >= kPhysicsStep) {
    if (steps == kMaxPhysicsStepsPerFrame) {
      // Too far behind: drop the backlog rather than spiral.
      physicsAccumulator_ = 0.0;
      break;
    }
    ForEachLiveComponent(Scene::kPhysicsStepPass, [](Component& c) { c.OnPhysicsStep(); });
    active_->Physics().Step(kPhysicsStep);
    physicsAccumulator_ -= kPhysicsStep;
    ++steps;
    ++physicsSteps_;
  }
}

bool Engine::LoadScene(std::string_view name) {
  auto index = catalogue_.BuildIndexOf(name);
  if (!index) {
    LogUnknownScene("\"" + std::string(name) + "\"");
    return false;
  }
  // Only one request is kept, so a second call before the next frame replaces the first. The index
  // is known to be in the catalogue, which lets FinishSceneLoads dereference the recipe unchecked.
  pendingDirectLoad_ = *index;
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  if (catalogue_.At(buildIndex) == nullptr) {
    LogUnknownScene("with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingDirectLoad_ = buildIndex;
  return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  auto index = catalogue_.BuildIndexOf(name);
  if (!index) {
    LogUnknownScene("\"" + std::string(name) + "\"");
    return false;
  }
  const SceneRecipe& recipe = *catalogue_.At(*index);
  NoProgress progress;
  ScenePayload payload = recipe.prepare ? recipe.prepare(progress) : nullptr;
  ReplaceScene(recipe, *index, payload);
  return true;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  auto index = catalogue_.BuildIndexOf(name);
  if (!index) {
    LogUnknownScene("\"" + std::string(name) + "\"");
    return nullptr;
  }
  auto load = std::make_shared<AsyncSceneLoad>(*catalogue_.At(*index), *index);
  load->Begin(loadMode_ == LoadMode::kWorkerThread);
  // The queue shares ownership, so the scene still activates when the caller lets go of the
  // handle.
  asyncLoads_.push_back(load);
  return load;
}

void Engine::FinishSceneLoads() {
  if (pendingDirectLoad_ >= 0) {
    // Cleared before the scene is built, so a LoadScene call made by the new scene's hooks
    // survives for the next frame. Queued asynchronous loads wait while a direct load is served.
    int index = std::exchange(pendingDirectLoad_, -1);
    const SceneRecipe& recipe = *catalogue_.At(index);
    NoProgress progress;
    ScenePayload payload = recipe.prepare ? recipe.prepare(progress) : nullptr;
    ReplaceScene(recipe, index, payload);
    return;
  }
  // One activation per frame, in the order the loads were asked for.
  if (!asyncLoads_.empty() && asyncLoads_.front()->Prepared()) {
    // This copy keeps the load alive once the queue entry is erased, even if the caller has
    // dropped its handle.
    std::shared_ptr<AsyncSceneLoad> load = asyncLoads_.front();
    asyncLoads_.erase(asyncLoads_.begin());
    ScenePayload payload = load->TakePayload();
    ReplaceScene(load->Recipe(), load->BuildIndex(), payload);
    load->MarkDone();
  }
}

void Engine::ReplaceScene(const SceneRecipe& recipe, int buildIndex, const ScenePayload& payload) {
  std::unique_ptr<Scene> old = std::move(active_);
  // The new scene is in place before the old one is freed, so destroy hooks that ask for the
  // active scene still get a valid one.
  active_ = std::make_unique<Scene>(*this, recipe.name, buildIndex);
  ++sceneGeneration_;
  // The old scene's components are freed here; every kept answer walks again (a new scene).
  ForgetCameAlive();
  old.reset();
  // Destroy hooks may have noted more components meanwhile, including some of the scene just
  // freed.
  ForgetCameAlive();
  physicsAccumulator_ = 0.0;
  if (recipe.build) recipe.build(*active_, payload);
  active_->WakeUp();
}

void Engine::ForgetComponents(const std::vector<Component*>& freed) {
  auto isFreed = [&](const Component* c) { return std::binary_search(freed.begin(), freed.end(), c); };
  // The freed list must be sorted by address for the binary search. Entries become null instead of
  // being erased because FindComponent turns its seen count into an index: with base 10 and seen
  // 12 it resumes at entry 2.
  for (Component*& c : cameAlive_) {
    if (c != nullptr && isFreed(c)) c = nullptr;
  }
  for (FoundComponent& slot : found_) {
    if (slot.component != nullptr && isFreed(slot.component)) slot = FoundComponent{};
  }
}

void Engine::SurviveSceneChanges(SceneObject& object) {
  if (&object.GetScene() == carryOver_.get()) return;
  // DetachRoot finds only roots, so a child has to leave its parent first.
  if (object.Parent() != nullptr) object.SetParent(nullptr, true);
  Scene& from = object.GetScene();
  std::unique_ptr<SceneObject> owned = from.DetachRoot(&object);
  if (!owned) return;
  std::vector<Component*> moved;
  std::function<void(SceneObject&)> rehome = [&](SceneObject& o) {
    o.scene_ = carryOver_.get();
    for (auto& c : o.components_) moved.push_back(c.get());
    for (auto& child : o.children_) rehome(*child);
  };
  rehome(*owned);
  from.Unregister(moved);
  // Register gives new order numbers, so the components go in by their old ones: 12, 5, 9 gathered
  // from the tree are registered as 5, 9, 12 and keep their relative hook order.
  std::sort(moved.begin(), moved.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
  for (Component* c : moved) carryOver_->Register(c);
  carryOver_->AdoptRoot(std::move(owned));
}

SceneObject* Engine::FindWithTag(std::string_view tag) {
  if (SceneObject* o = carryOver_->FindWithTag(tag)) return o;
  return active_->FindWithTag(tag);
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) {
  const std::vector<SceneObject*>& carried = carryOver_->Tagged(tag);
  const std::vector<SceneObject*>& active = active_->Tagged(tag);
  std::vector<SceneObject*> out;
  out.reserve(carried.size() + active.size());
  out.insert(out.end(), carried.begin(), carried.end());
  out.insert(out.end(), active.begin(), active.end());
  return out;
}

SceneObject* Engine::Find(std::string_view name) {
  if (SceneObject* o = carryOver_->Find(name)) return o;
  return active_->Find(name);
}

}  // namespace engine
