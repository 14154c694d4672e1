/*
 * Spends one step length corner by corner, keeping its place in the caller's index.
 */
#include "engine/navigation/WalkAlong.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

namespace engine {

bool WalkAlong(SceneObject& walker, const std::vector<Vec3>& corners, std::size_t& next, float step) {
  // One frame may pass several close corners.
  while (next < corners.size()) {
    const Vec3 here = walker.Position();
    const Vec3 to = corners[next] - here;
    const float left = to.Length();
    const Vec3 flat{to.x, 0.0f, to.z};
    // A corner straight above or below gives no flat heading, so the old rotation stays.
    if (flat.LengthSquared() > 1e-8f) walker.SetRotation(Quat::LookRotation(flat));
    if (left > step) {
      walker.SetPosition(Vec3::MoveTowards(here, corners[next], step));
      return false;
    }
    walker.SetPosition(corners[next]);
    // With step 1.0 and a corner 0.3 away, 0.7 carries over.
    step -= left;
    ++next;
  }
  return true;
}

}  // namespace engine
