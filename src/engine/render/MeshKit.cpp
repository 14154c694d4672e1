/*
 * Turns simple solids into vertices and triangle indices appended to the target mesh. Corners go
 * through Vertex, which applies the current placement and returns the new index; the indices added
 * afterwards count from there, so many solids can share one mesh. Box and the sides of Prism are
 * built from Quad, while round solids and caps write their own triangles. Nothing here calls
 * Touch, so that is left to a caller who adds to a mesh already drawn.
 */
#include "engine/render/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Texture coordinate along a face edge: 0..1 once, or metres / tile.
float Tile(float metres, float metresPerTile) {
  // Without a tile size the edge ends at 1, one span of the texture; 6 m at 3 m per tile gives 2,
  // two repeats.
  return metresPerTile > 0.0f ? metres / metresPerTile : 1.0f;
}

// Maps a round solid's local frame (y along its axis) onto the chosen axis.
Vec3 OnAxis(const Vec3& p, MeshKit::Axis axis) {
  // The minus signs make both mappings rotations. A plain swap of two axes would mirror the solid
  // and turn its triangles to face inwards.
  switch (axis) {
    case MeshKit::Axis::kX:
      return {p.y, -p.x, p.z};
    case MeshKit::Axis::kZ:
      return {p.x, -p.z, p.y};
    case MeshKit::Axis::kY:
      break;
  }
  return p;
}

}  // namespace

Vec3 MeshKit::Point(const Vec3& p) const {
  // Scaling comes before rotation, so it acts along the solid's own axes.
  const Vec3 s{p.x * place_.scale.x, p.y * place_.scale.y, p.z * place_.scale.z};
  return place_.position + place_.rotation.Rotate(s);
}

Vec3 MeshKit::Normal(const Vec3& n) const {
  // Normals scale by the inverse of the placement's scale.
  const Vec3 s{n.x / place_.scale.x, n.y / place_.scale.y, n.z / place_.scale.z};
  // The division changes the length, hence Normalized. No scale component may be 0, since each is
  // a divisor.
  return place_.rotation.Rotate(s).Normalized();
}

std::uint32_t MeshKit::Vertex(const Vec3& p, const Vec3& n, float u, float v, const Color& c) {
  // The size before the push is the index the new vertex gets.
  const auto index = static_cast<std::uint32_t>(mesh_.vertices.size());
  mesh_.vertices.push_back({Point(p), Normal(n), u, v, c});
  return index;
}

void MeshKit::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                   float metresPerTile, float metresPerTileV) {
  // The normal comes from a, b and d alone, so c has to lie in their plane, and neither b nor d
  // may coincide with a.
  const Vec3 n = Vec3::Cross(b - a, d - a).Normalized();
  const float u = Tile(Vec3::Distance(a, b), metresPerTile);
  const float v = Tile(Vec3::Distance(a, d), metresPerTileV > 0.0f ? metresPerTileV : metresPerTile);
  // Engine space is left-handed: seen from outside, a is the lower right corner and b the lower left.
  const std::uint32_t i = Vertex(a, n, u, v, color);
  Vertex(b, n, 0, v, color);
  Vertex(c, n, 0, 0, color);
  Vertex(d, n, u, 0, color);
  // Splits the face along a-c. Counting up from i works because the four Vertex calls append in a
  // row.
  mesh_.indices.insert(mesh_.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void MeshKit::Box(const Vec3& c, const Vec3& size, const Color& color, float metresPerTile,
                  std::uint8_t faces, float metresPerTileV) {
  // The lambda p turns corner signs into a point: for centre (0, 1, 0) and size (2, 2, 4), p(1,
  // -1, 1) is (1, 0, 2).
  const Vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return Vec3{c.x + x * h.x, c.y + y * h.y, c.z + z * h.z}; };
  // Each face starts with its bottom edge; the texture reads the right way round from outside.
  if (faces & kFront) Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color, metresPerTile, metresPerTileV);
  if (faces & kBack) Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), color, metresPerTile, metresPerTileV);
  if (faces & kRight) Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), color, metresPerTile, metresPerTileV);
  if (faces & kLeft) Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), color, metresPerTile, metresPerTileV);
  if (faces & kTop) Quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), color, metresPerTile, metresPerTileV);
  if (faces & kBottom) Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color, metresPerTile, metresPerTileV);
}

void MeshKit::Tube(const Vec3& base, float radiusBottom, float radiusTop, float length, const Color& color,
                   int segments, Axis axis) {
  segments = std::max(segments, 3);
  // Tilts the side normals towards the narrower end: radius 2 to 1 over length 1 gives slope 1, a
  // 45 degree tilt. The lower limit on length avoids a division by zero.
  const float slope = (radiusBottom - radiusTop) / std::max(length, 1e-4f);
  auto at = [&](const Vec3& local) { return base + OnAxis(local, axis); };
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  // Runs one step past the last segment: the closing pair repeats the first position but carries t
  // = 1, so the texture does not run backwards across the seam.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float a = t * kTwoPi;
    const float cx = std::cos(a), sz = -std::sin(a);
    const Vec3 n = OnAxis(Vec3{cx, slope, sz}.Normalized(), axis);
    Vertex(at({cx * radiusBottom, 0, sz * radiusBottom}), n, t, 1, color);
    Vertex(at({cx * radiusTop, length, sz * radiusTop}), n, t, 0, color);
  }
  for (int i = 0; i < segments; ++i) {
    // Each step added a bottom and then a top vertex, so segment i starts at first + 2i and b + 2,
    // b + 3 are the next pair.
    const std::uint32_t b = first + static_cast<std::uint32_t>(i) * 2;
    mesh_.indices.insert(mesh_.indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
  }
  // Caps get vertices of their own because their normals point along the axis, unlike those of the
  // side at the same rim.
  for (int cap = 0; cap < 2; ++cap) {
    const float r = cap == 0 ? radiusTop : radiusBottom;
    if (r <= 0.0f) continue;
    const float y = cap == 0 ? length : 0.0f;
    const Vec3 n = OnAxis({0, cap == 0 ? 1.0f : -1.0f, 0}, axis);
    const std::uint32_t centre = Vertex(at({0, y, 0}), n, 0.5f, 0.5f, color);
    for (int i = 0; i <= segments; ++i) {
      const float a = static_cast<float>(i) / static_cast<float>(segments) * kTwoPi;
      Vertex(at({std::cos(a) * r, y, -std::sin(a) * r}), n, 0.5f + std::cos(a) * 0.5f,
             0.5f + std::sin(a) * 0.5f, color);
    }
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
      if (cap == 0) {
        mesh_.indices.insert(mesh_.indices.end(), {centre, a, a + 1});
      } else {
        // The far cap faces the other way, so its winding is reversed to keep the base facing
        // outwards.
        mesh_.indices.insert(mesh_.indices.end(), {centre, a + 1, a});
      }
    }
  }
}

// Lays out rows of segments + 1 vertices from the -y pole to the +y pole, the last in each row
// repeating the first for the texture seam. Every radius has to be non-zero, because the normals
// divide by it.
void MeshKit::Ellipsoid(const Vec3& centre, const Vec3& radii, const Color& color, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = v * std::numbers::pi_v<float>;
    const float y = -std::cos(polar);
    const float ring = std::sin(polar);
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = u * kTwoPi;
      const Vec3 unit{std::cos(a) * ring, y, -std::sin(a) * ring};
      // Dividing by the radii keeps the normal at right angles to a stretched surface; the unit
      // direction itself would be right only for a sphere.
      const Vec3 n = Vec3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}.Normalized();
      Vertex(centre + Vec3{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z}, n, u, 1.0f - v, color);
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // With 8 segments the stride is 9, so r = 1, s = 2 gives a = first + 11 and b = first + 20,
      // the vertex straight above.
      const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      const std::uint32_t b = a + stride;
      // In the first and last rows one triangle of each pair collapses, because a whole row of
      // vertices meets at the pole.
      mesh_.indices.insert(mesh_.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  }
}

void MeshKit::Prism(const std::vector<Vec2>& outline, float z0, float z1, const Color& color) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  // The side quads take z0 to z1 as their upward edge; a reversed order would flip their normals
  // inwards.
  if (z1 < z0) std::swap(z0, z1);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& a = outline[i];
    const Vec2& b = outline[(i + 1) % n];
    Quad({a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, color);
  }
  for (int cap = 0; cap < 2; ++cap) {
    const float z = cap == 0 ? z1 : z0;
    const Vec3 nrm{0, 0, cap == 0 ? 1.0f : -1.0f};
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vec2& p : outline) Vertex({p.x, p.y, z}, nrm, p.x, p.y, color);
    // Fans out from the first corner, n - 2 triangles per cap, which covers the outline properly
    // only if it is convex.
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
      if (cap == 0) {
        mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
      } else {
        mesh_.indices.insert(mesh_.indices.end(), {first, first + i + 1, first + i});
      }
    }
  }
}

void MeshKit::Append(const Mesh& other, const Color& tint) {
  // Taken before any vertex is added: with 24 vertices present, index 3 of other becomes 27. The
  // other mesh must not be the target itself, as the loops would grow the vectors they are
  // reading.
  const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (const MeshVertex& v : other.vertices) {
    const Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    Vertex(v.position, v.normal, v.u, v.v, c);
  }
  for (std::uint32_t i : other.indices) mesh_.indices.push_back(base + i);
}

std::vector<Vec2> MeshKit::RoundedRect(float width, float height, float radius, int cornerSteps) {
  // A corner cannot take more than half the shorter side: for 4 x 2, a radius of 3 becomes 1.
  radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
  cornerSteps = std::max(cornerSteps, 1);
  const float hx = width * 0.5f - radius, hy = height * 0.5f - radius;
  const Vec2 centres[4] = {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
  std::vector<Vec2> out;
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s <= cornerSteps; ++s) {
      // Corner c sweeps from (c - 1) to c quarter turns, matching the order of centres, so the
      // outline runs counter-clockwise as Prism needs. With cornerSteps 2, the first corner has
      // points at -90, -45 and 0 degrees.
      const float a = (static_cast<float>(c) - 1.0f + static_cast<float>(s) / static_cast<float>(cornerSteps)) *
                      std::numbers::pi_v<float> * 0.5f;
      const Vec2 p{centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius};
      // Skips a point that coincides with the one before it, as when radius 0 folds a whole corner
      // into one point; Prism would otherwise get a side of no width.
      if (!out.empty() && std::fabs(out.back().x - p.x) < 1e-6f && std::fabs(out.back().y - p.y) < 1e-6f)
        continue;
      out.push_back(p);
    }
  }
  return out;
}

}  // namespace engine
