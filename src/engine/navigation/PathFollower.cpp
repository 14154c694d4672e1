/*
 * Advances WalkAlong each frame until it returns true, then sets finished_ before calling
 * onWalkEnd once.
 */
#include "engine/navigation/PathFollower.h"

#include "engine/core/Engine.h"
#include "engine/navigation/WalkAlong.h"

namespace engine {

void PathFollower::OnFrame() {
  if (finished_) return;
  if (!WalkAlong(Object(), waypoints, next_, speed * GetEngine().DeltaTime())) return;
  finished_ = true;
  if (onWalkEnd) onWalkEnd();
}

}  // namespace engine
