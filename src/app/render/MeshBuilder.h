#pragma once

#include <cstdint>
#include <vector>

#include "app/render/RenderFrame.h"

namespace app {

/// Interleaved vertex: position (3), normal (3), texture coordinate (2).
struct MeshData {
  static constexpr int kFloatsPerVertex = 8;
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;  ///< triangles, counter-clockwise seen from outside

  std::size_t VertexCount() const { return vertices.size() / kFloatsPerVertex; }
};

/// Generates the unit shapes of MeshShape with outward normals and UVs 0..1 per face.
class MeshBuilder {
 public:
  static MeshData Build(MeshShape shape);

  /// Segments around the cylinder and sphere (and rings of the sphere). Kept low: a city has
  /// hundreds of round shapes (trees, lamps, wheels) and the software renderer pays per triangle.
  static constexpr int kRoundSegments = 16;
  static constexpr int kSphereRings = 8;

 private:
  static MeshData Box();
  static MeshData Cylinder();
  static MeshData Plane();
  static MeshData Sphere();
};

}  // namespace app
