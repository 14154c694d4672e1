#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

/// The walkable ground of a part of a scene (a bus stop's pavement, a square) as a navigation
/// mesh for the path-finding walkers on it. The scene lays out the boxes figures walk on and
/// around; the mesh is built when the component is created with its boxes laid out, or else at the
/// first request for it. A build that fails writes one debug log line; the walkers on it then stand
/// still.
class WalkableGround : public Component {
 public:
  /// Boxes, world coordinates: figures walk on their tops and around their sides.
  std::vector<NavBox> boxes;
  NavMeshSettings settings;

  /// The mesh (built now if it has not been tried yet); null when the build failed.
  const NavMesh* Mesh();

 protected:
  void OnCreate() override;

 private:
  void Build();
  std::unique_ptr<NavMesh> mesh_;
  bool built_ = false;
};

}  // namespace engine
