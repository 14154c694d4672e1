#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class WalkableGround;

/// Walks its object by itself to the destination it is given, along the shortest way over a
/// WalkableGround's navigation mesh, at `speed`, facing the way it goes. A new destination replans
/// the walk; the same one again changes nothing, so callers may set it every frame. The walker
/// keeps its destination until given another, and stops on arrival. Runs in game time.
class PathFindingWalker : public Component {
 public:
  /// The ground walked on; null: the scene's active WalkableGround.
  WalkableGround* ground = nullptr;
  /// Walking speed, metres per second.
  float speed = 1.4f;

  /// Walks to p (moved onto the mesh), by way of the mesh's point nearest to where it stands when
  /// it stands off the mesh. Logs one line and stands still when there is no mesh or no way there.
  void SetDestination(const Vec3& p);
  std::optional<Vec3> Destination() const { return destination_; }
  /// The corners still to walk to.
  const std::vector<Vec3>& Corners() const { return corners_; }
  /// The walker stands at the end of its walk.
  bool Arrived() const { return destination_.has_value() && next_ >= corners_.size(); }

 protected:
  void OnFrame() override;

 private:
  std::optional<Vec3> destination_;
  std::vector<Vec3> corners_;
  std::size_t next_ = 0;
};

}  // namespace engine
