#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Walks its object along a polyline laid out in the scene, while it is enabled: from where the
/// object stands to each waypoint in turn at `speed`, turning to face the way it goes. At the last
/// waypoint it stops and calls onWalkEnd once. Disabling it pauses the walk; enabling it again goes
/// on from where it stopped. Runs in game time.
class PathFollower : public Component {
 public:
  /// The path, world positions, metres.
  std::vector<Vec3> waypoints;
  /// Walking speed, metres per second (default 1.4, a brisk walk).
  float speed = 1.4f;
  /// Called once, in the frame the last waypoint is reached. The scene binds what the end of the
  /// walk does.
  std::function<void()> onWalkEnd;

  /// The last waypoint has been reached (true at once for an empty path once enabled).
  bool Finished() const { return finished_; }
  /// Index of the waypoint walked to now.
  std::size_t NextWaypoint() const { return next_; }

 protected:
  void OnFrame() override;

 private:
  std::size_t next_ = 0;
  bool finished_ = false;
};

}  // namespace engine
