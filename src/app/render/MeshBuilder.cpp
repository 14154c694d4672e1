/*
 * Generates unit-sized shapes centred on the origin as interleaved vertices and triangle indices.
 * The shape functions append to a fresh mesh through shared helpers, taking index numbers from the
 * vertices already present. Vertices are repeated wherever two faces need different normals or
 * texture coordinates, and triangles wind counter-clockwise seen from outside, so a change to
 * corner order must keep to that.
 */
#include "app/render/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {

void AddVertex(MeshData& mesh, Vec3f p, Vec3f n, float u, float v) {
  mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

std::uint32_t NextIndex(const MeshData& mesh) {
  return static_cast<std::uint32_t>(mesh.VertexCount());
}

// Adds a quad whose corners go counter-clockwise seen from the side the normal points to.
void AddQuad(MeshData& mesh, Vec3f a, Vec3f b, Vec3f c, Vec3f d, Vec3f n) {
  // Read before the four corners are added, so that it names the first of them.
  const std::uint32_t base = NextIndex(mesh);
  AddVertex(mesh, a, n, 0, 0);
  AddVertex(mesh, b, n, 1, 0);
  AddVertex(mesh, c, n, 1, 1);
  AddVertex(mesh, d, n, 0, 1);
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

MeshData MeshBuilder::Build(MeshShape shape) {
  switch (shape) {
    case MeshShape::kBox:
      return Box();
    case MeshShape::kCylinder:
      return Cylinder();
    case MeshShape::kPlane:
      return Plane();
    case MeshShape::kSphere:
      return Sphere();
    case MeshShape::kCustom:
      break;
  }
  // A custom shape has no generated geometry, so it gets the box, as does a value outside the
  // enum.
  return Box();
}

MeshData MeshBuilder::Box() {
  MeshData m;
  const float h = 0.5f;
  // Each face brings its own four corners, 24 vertices in total, because a shared corner could
  // hold just one normal.
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // front (+Z)
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});  // back
  AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});       // right
  AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});  // left
  AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});       // top
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
  return m;
}

MeshData MeshBuilder::Plane() {
  MeshData m;
  AddQuad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
  return m;
}

MeshData MeshBuilder::Cylinder() {
  MeshData m;
  const int n = kRoundSegments;
  // Side: a seam column repeated so the UV wraps cleanly.
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    const float a = t * kTwoPi;
    // The minus sign on z makes the angle run counter-clockwise seen from above, which the index
    // order below relies on.
    const Vec3f normal{std::cos(a), 0, -std::sin(a)};
    AddVertex(m, {normal.x * 0.5f, -0.5f, normal.z * 0.5f}, normal, t, 0);
    AddVertex(m, {normal.x * 0.5f, 0.5f, normal.z * 0.5f}, normal, t, 1);
  }
  for (int i = 0; i < n; ++i) {
    // Each column adds a bottom and then a top vertex, so column i starts at 2 * i and its
    // right-hand neighbour at b + 2. The extra last column means b + 3 exists even for the last
    // segment.
    const auto b = static_cast<std::uint32_t>(i * 2);
    m.indices.insert(m.indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
  }
  // Caps as fans around a centre vertex.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap == 0 ? 0.5f : -0.5f;
    const Vec3f normal{0, cap == 0 ? 1.0f : -1.0f, 0};
    const std::uint32_t centre = NextIndex(m);
    // The caps get rim vertices of their own, since those of the side have normals pointing
    // outwards rather than up or down.
    AddVertex(m, {0, y, 0}, normal, 0.5f, 0.5f);
    for (int i = 0; i <= n; ++i) {
      const float a = static_cast<float>(i) / n * kTwoPi;
      const float x = std::cos(a) * 0.5f;
      const float z = -std::sin(a) * 0.5f;
      // The cap's texture coordinates are its position seen from above, moved into 0..1: x = -0.5
      // gives u = 0 and z = 0.5 gives v = 0.
      AddVertex(m, {x, y, z}, normal, x + 0.5f, 0.5f - z);
    }
    for (int i = 0; i < n; ++i) {
      const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
      if (cap == 0) {
        m.indices.insert(m.indices.end(), {centre, a, a + 1});
      } else {
        // The bottom cap is seen from below, where the same rim order runs clockwise, so the last
        // two corners swap.
        m.indices.insert(m.indices.end(), {centre, a + 1, a});
      }
    }
  }
  return m;
}

MeshData MeshBuilder::Sphere() {
  MeshData m;
  const int seg = kRoundSegments;
  const int rings = kSphereRings;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / rings;
    const float polar = v * std::numbers::pi_v<float>;  // 0 at the bottom pole
    const float y = -std::cos(polar);
    const float ringRadius = std::sin(polar);
    // The seam column is repeated here too, with u = 1 where the first has 0. With 16 segments and
    // 8 rings this makes 17 * 9 = 153 vertices.
    for (int s = 0; s <= seg; ++s) {
      const float u = static_cast<float>(s) / seg;
      const float a = u * kTwoPi;
      const Vec3f n{std::cos(a) * ringRadius, y, -std::sin(a) * ringRadius};
      // The unit normal doubles as the direction from the centre, and half of it is the position,
      // for a diameter of 1.
      AddVertex(m, n * 0.5f, n, u, v);
    }
  }
  const auto stride = static_cast<std::uint32_t>(seg + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < seg; ++s) {
      const std::uint32_t a = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      const std::uint32_t b = a + stride;
      // a lies on the lower ring and b straight above it. Next to a pole, one triangle of each
      // pair shrinks to practically no area because two of its corners meet there.
      m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  }
  return m;
}

}  // namespace app
