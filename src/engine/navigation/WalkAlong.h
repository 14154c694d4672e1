#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

class SceneObject;

/// Moves `walker` up to `step` metres along the corners from index `next` on, turning it to face
/// the way it goes; `next` moves past each corner reached. Returns true once the last corner is
/// reached. The one walking rule of the path follower and the path-finding walker.
bool WalkAlong(SceneObject& walker, const std::vector<Vec3>& corners, std::size_t& next, float step);

}  // namespace engine
