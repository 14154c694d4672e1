/*
 * Builds the four shapes and checks every vertex, then every triangle, of the raw float and index
 * arrays. Position and Normal decode a vertex for both passes. Emptiness and index range are
 * asserted first, since the later reads and loops rely on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/render/MeshBuilder.h"

using app::MeshBuilder;
using app::MeshData;
using app::MeshShape;
using app::Vec3f;

namespace {

// A vertex is a run of floats: position at 0 to 2, normal at 3 to 5, texture coordinates at 6 and
// 7.
Vec3f Position(const MeshData& m, std::uint32_t i) {
  const float* v = &m.vertices[i * MeshData::kFloatsPerVertex];
  return {v[0], v[1], v[2]};
}
Vec3f Normal(const MeshData& m, std::uint32_t i) {
  const float* v = &m.vertices[i * MeshData::kFloatsPerVertex];
  return {v[3], v[4], v[5]};
}

}  // namespace

// Back-face culling is on, so a triangle wound the wrong way vanishes: every triangle's winding must
// agree with its vertex normals, and the shape must stay inside the unit cube.
TEST(MeshBuilder, EveryShapeIsWoundOutwardWithUnitNormalsInsideTheUnitCube) {
  for (MeshShape shape : {MeshShape::kBox, MeshShape::kCylinder, MeshShape::kPlane, MeshShape::kSphere}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const MeshData m = MeshBuilder::Build(shape);
    ASSERT_GT(m.indices.size(), 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < m.VertexCount(); ++i) {
      const auto idx = static_cast<std::uint32_t>(i);
      const Vec3f p = Position(m, idx);
      EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), 0.5f + 1e-5f);
      const Vec3f n = Normal(m, idx);
      EXPECT_NEAR(std::sqrt(app::Dot(n, n)), 1.0f, 1e-4f);
      const float u = m.vertices[i * MeshData::kFloatsPerVertex + 6];
      const float v = m.vertices[i * MeshData::kFloatsPerVertex + 7];
      EXPECT_TRUE(u >= 0 && u <= 1 && v >= 0 && v <= 1);
    }
    int degenerate = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
      ASSERT_LT(std::max({a, b, c}), m.VertexCount());
      // The cross product points to the side from which a, b, c run counter-clockwise, and its
      // length is twice the area.
      const Vec3f face = app::Cross(Position(m, b) - Position(m, a), Position(m, c) - Position(m, a));
      if (app::Dot(face, face) < 1e-12f) {
        ++degenerate;  // the sphere's pole triangles collapse to a point
        continue;
      }
      // Left as a sum, since only the sign of the dot product counts.
      const Vec3f avg = Normal(m, a) + Normal(m, b) + Normal(m, c);
      EXPECT_GT(app::Dot(face, avg), 0.0f) << "triangle " << t / 3 << " faces inward";
    }
    // Only the sphere may skip triangles; elsewhere a skip would hide a bad one.
    if (shape != MeshShape::kSphere) {
      EXPECT_EQ(degenerate, 0);
    }
  }
}
