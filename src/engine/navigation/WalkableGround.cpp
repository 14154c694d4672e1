/*
 * Turns the boxes into a navigation mesh at creation, or on demand.
 */
#include "engine/navigation/WalkableGround.h"

#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/SceneObject.h"

namespace engine {

void WalkableGround::OnCreate() {
  if (!boxes.empty()) Build();
}

const NavMesh* WalkableGround::Mesh() {
  if (!built_) Build();
  return mesh_.get();
}

void WalkableGround::Build() {
  // Set before the outcome is known, so Mesh() does not retry a failed build on every call.
  built_ = true;
  std::string error;
  mesh_ = NavMesh::BuildFromBoxes(boxes, settings, &error);
  if (mesh_ == nullptr) DebugLog::Write("WalkableGround \"" + Object().Name() + "\": " + error);
}

}  // namespace engine
