#include "engine/navigation/PathFindingWalker.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/WalkAlong.h"
#include "engine/navigation/WalkableGround.h"

namespace engine {

void PathFindingWalker::SetDestination(const Vec3& p) {
  if (destination_.has_value() && *destination_ == p) return;
  destination_ = p;
  corners_.clear();
  next_ = 0;
  WalkableGround* g = ground != nullptr ? ground : GetEngine().FindComponent<WalkableGround>();
  const NavMesh* mesh = g != nullptr ? g->Mesh() : nullptr;
  if (mesh == nullptr) {
    DebugLog::Write("PathFindingWalker \"" + Object().Name() + "\": no walkable ground; it stands still");
    return;
  }
  corners_ = mesh->FindPath(Object().Position(), p);
  if (corners_.empty()) {
    DebugLog::Write("PathFindingWalker \"" + Object().Name() +
                    "\": no way to the destination; it stands still");
    return;
  }
  // The first corner is the start moved onto the mesh: a walker standing off it (in an obstacle's
  // margin, beyond an edge) steps onto it there first, instead of cutting straight to the next
  // corner through whatever lies between. On the mesh it is where he stands, passed at once.
}

void PathFindingWalker::OnFrame() {
  WalkAlong(Object(), corners_, next_, speed * GetEngine().DeltaTime());
}

}  // namespace engine
