/*
 * Drives a component's lifecycle and forwards its timed work to the engine. Flags record which
 * stages have happened, and RefreshActivation compares the wanted state with the last reported
 * one, so repeated calls do not repeat hooks. Delayed calls and sequences are registered under the
 * component's pointer, which is how DoDestroy finds and ends them.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // engine_ is null until the component is attached; enabling it before then only changes the
  // flag.
  if (enabled && engine_ != nullptr) engine_->NoteMayHaveComeAlive(this);
  RefreshActivation();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ != nullptr && object_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Log lines name the class, not its namespace.
  auto colon = name.rfind("::");
  // Skips both colons: "engine::Animator" becomes "Animator".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::DefineOperation(const std::string& name, std::function<void()> operation) {
  operations_[name] = std::move(operation);
}

bool Component::HasOperation(const std::string& name) const {
  return operations_.count(name) > 0;
}

void Component::RunOperation(const std::string& name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) {
    DebugLog::Write(TypeName() + " offers no operation named \"" + name + "\"");
    return;
  }
  // Copy first: the operation may redefine operations of this component.
  auto op = it->second;
  op();
}

void Component::RunOperationQuietly(const std::string& name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return;
  // Copied for the same reason as in RunOperation: redefining the entry would otherwise replace
  // the function while it runs.
  auto op = it->second;
  op();
}

void Component::CallLater(const std::string& operation, double delaySeconds) {
  GetEngine().Calls().CallLater(this, operation, delaySeconds);
}

void Component::CallRepeating(const std::string& operation, double delaySeconds, double periodSeconds) {
  GetEngine().Calls().CallRepeating(this, operation, delaySeconds, periodSeconds);
}

void Component::CancelCalls() {
  GetEngine().Calls().CancelAll(this);
}
void Component::CancelCall(const std::string& operation) {
  GetEngine().Calls().Cancel(this, operation);
}
bool Component::IsCallPending(const std::string& operation) const {
  return GetEngine().Calls().IsPending(this, operation);
}

std::uint64_t Component::StartSequence(TimedSequence sequence) {
  return GetEngine().Sequences().Start(this, std::move(sequence));
}
void Component::StopSequences() {
  GetEngine().Sequences().StopAll(this);
}
void Component::StopSequence(std::uint64_t id) {
  GetEngine().Sequences().Stop(id);
}

void Component::DoCreate() {
  if (created_ || destroyed_) return;
  created_ = true;
  OnCreate();
}

// Does nothing before DoCreate, so OnActivate cannot precede OnCreate.
void Component::RefreshActivation() {
  if (!created_ || destroyed_) return;
  bool shouldBeActive = IsActiveAndEnabled();
  if (shouldBeActive == active_) return;
  // Updated before the hook runs, so a hook that calls SetEnabled compares against the new state
  // and gets its own matching transition.
  active_ = shouldBeActive;
  if (active_) {
    object_->GetScene().MarkComponentLive(this);
  } else {
    object_->GetScene().MarkPassesStale();
  }
  if (active_) {
    OnActivate();
  } else {
    OnDeactivate();
  }
}

void Component::DoFirstFrameIfNeeded() {
  if (firstFrameDone_ || !created_ || !IsActiveAndEnabled()) return;
  // Set before the hook, so re-entering this method from OnFirstFrame cannot run it twice.
  firstFrameDone_ = true;
  object_->GetScene().MarkPassesStale();
  OnFirstFrame();
}

void Component::MarkIdle(std::uint8_t hook) {
  idleHooks_ |= hook;
  if (object_ != nullptr) object_->GetScene().MarkPassesStale();
}

// A component that was never created gets no hooks, but its calls and sequences are still
// cancelled. OnDeactivate comes before OnDestroy, and only if the component was active.
void Component::DoDestroy() {
  if (destroyed_) return;
  if (created_) {
    if (active_) {
      active_ = false;
      OnDeactivate();
    }
    OnDestroy();
  }
  destroyed_ = true;
  object_->GetScene().MarkPassesStale();
  Engine& engine = GetEngine();
  // Cancelled after the hooks, so calls scheduled from OnDeactivate or OnDestroy are dropped too
  // and none keeps a pointer to this component.
  engine.Calls().CancelAll(this);
  engine.Sequences().StopAll(this);
}

}  // namespace engine
