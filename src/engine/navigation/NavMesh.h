#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

/// The sizes of the figures a navigation mesh is built for. Metres and degrees.
struct NavMeshSettings {
  /// Horizontal and vertical resolution of the voxel grid the ground is sampled on.
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  /// Head room a figure needs.
  float agentHeight = 1.8f;
  /// How far a figure keeps from walls and obstacles.
  float agentRadius = 0.3f;
  /// The highest step (kerb) a figure walks up.
  float agentMaxClimb = 0.4f;
  /// The steepest slope a figure walks on.
  float agentMaxSlope = 45.0f;
};

/// An axis-aligned box, world coordinates.
struct NavBox {
  Vec3 center;
  Vec3 size;
};

/// A navigation mesh: the walkable surface of a piece of ground, built once from its geometry, and
/// the shortest-path queries on it (Recast builds it, Detour answers the queries). Built on the
/// main thread or a worker; queries are not thread-safe.
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds from triangles (three vertex indices each). On failure returns null and, when error is
  /// given, says which step failed.
  static std::unique_ptr<NavMesh> Build(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                        const NavMeshSettings& settings, std::string* error = nullptr);
  /// Builds from boxes: figures walk on their tops and around them.
  static std::unique_ptr<NavMesh> BuildFromBoxes(const std::vector<NavBox>& boxes,
                                                 const NavMeshSettings& settings,
                                                 std::string* error = nullptr);

  /// The point of the mesh closest to p within `reach` metres horizontally and vertically; empty
  /// when there is none.
  std::optional<Vec3> NearestPoint(const Vec3& p, float reach = 2.0f) const;
  /// The corners of the shortest walk from `from` to `to`, both first moved onto the mesh: first
  /// corner the start, last the end. When `to` cannot be reached the walk ends at the reachable
  /// point closest to it. Empty when either point is off the mesh.
  std::vector<Vec3> FindPath(const Vec3& from, const Vec3& to) const;
  /// Number of walkable polygons (for tests and tools).
  int PolygonCount() const;

 private:
  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
