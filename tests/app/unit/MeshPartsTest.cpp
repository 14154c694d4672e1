#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/render/MeshParts.h"

using app::MeshParts;
using app::Vec3f;

namespace {

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> Triangles(const std::vector<std::uint32_t>& indices, std::size_t first,
                                std::size_t count) {
  std::vector<Triangle> out;
  for (std::size_t i = first; i + 3 <= first + count && i + 3 <= indices.size(); i += 3)
    out.push_back({indices[i], indices[i + 1], indices[i + 2]});
  return out;
}

// One small triangle with its corner at (x, z), its own three vertices.
void AddTriangle(std::vector<Vec3f>& positions, std::vector<std::uint32_t>& indices, float x, float z,
                 float y = 0) {
  const auto n = static_cast<std::uint32_t>(positions.size());
  positions.push_back({x, y, z});
  positions.push_back({x + 1, y, z});
  positions.push_back({x, y + 2, z + 1});
  indices.insert(indices.end(), {n, n + 1, n + 2});
}

}  // namespace

// Triangles of four 10 m tiles round the origin, given in an order that jumps between the tiles:
// each part is one tile's triangles in their first order, the parts follow rows of z then x, they
// cover the whole list, each box holds its own triangles, and each part's vertices are a run of
// their own.
TEST(MeshParts, GroupsTrianglesByTheirTileInRowOrder) {
  std::vector<Vec3f> positions;
  std::vector<std::uint32_t> indices;
  const float corners[][2] = {{2, 3}, {-8, 4}, {-5, -6}, {3, -7}, {5, 5}, {-3, 1}, {1, -2}, {-9, -9}};
  for (const auto& c : corners) AddTriangle(positions, indices, c[0], c[1]);

  // The last two triangles share a corner across tiles: that vertex is copied into both parts.
  indices.back() = indices[indices.size() - 6];
  const std::vector<std::uint32_t> original = indices;

  const auto layout = MeshParts::Split(positions, indices, 10.0f, 4);
  const auto& parts = layout.parts;

  ASSERT_EQ(parts.size(), 4u);
  // Rows of z: (z -1: x -1, x 0), then (z 0: x -1, x 0); within a tile, the first order.
  const std::vector<std::vector<int>> expected = {{2, 7}, {3, 6}, {1, 5}, {0, 4}};
  // The last triangle's own third corner is left unused, the shared one is in two parts.
  ASSERT_EQ(layout.vertices.size(), positions.size());
  std::uint32_t next = 0, nextVertex = 0;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(parts[p].firstIndex, next);
    next += parts[p].indexCount;
    const auto got = Triangles(indices, parts[p].firstIndex, parts[p].indexCount);
    ASSERT_EQ(got.size(), expected[p].size());
    // Numbered in the order of first use, following on from the part before.
    std::uint32_t highest = nextVertex;
    for (const Triangle& t : got) {
      for (std::uint32_t i : t) {
        EXPECT_GE(i, nextVertex);
        EXPECT_LE(i, highest);
        highest = std::max(highest, i + 1);
      }
    }
    nextVertex = highest;
    for (std::size_t t = 0; t < got.size(); ++t) {
      const auto k = static_cast<std::size_t>(expected[p][t]) * 3;
      const Triangle was{layout.vertices[got[t][0]], layout.vertices[got[t][1]], layout.vertices[got[t][2]]};
      EXPECT_EQ(was, (Triangle{original[k], original[k + 1], original[k + 2]}));
      for (std::uint32_t i : was) {
        const Vec3f inBox = parts[p].bounds.TransformPoint({0, 0, 0});
        const Vec3f v = positions[i];
        EXPECT_LE(std::abs(v.x - inBox.x), parts[p].bounds.At(0, 0) * 0.5f + 1e-4f);
        EXPECT_LE(std::abs(v.y - inBox.y), parts[p].bounds.At(1, 1) * 0.5f + 1e-4f);
        EXPECT_LE(std::abs(v.z - inBox.z), parts[p].bounds.At(2, 2) * 0.5f + 1e-4f);
      }
    }
  }
  EXPECT_EQ(next, indices.size());
  EXPECT_EQ(nextVertex, layout.vertices.size());
  // The box is the triangles' own, not the tile's: tile (z 0, x 0) holds x 2..6, y 0..2, z 3..6.
  EXPECT_FLOAT_EQ(parts[3].bounds.At(0, 0), 4.0f);
  EXPECT_FLOAT_EQ(parts[3].bounds.At(1, 1), 2.0f);
  EXPECT_FLOAT_EQ(parts[3].bounds.At(2, 2), 3.0f);
}

// Meshes that gain nothing from parts, or cannot be split safely, keep their list as it was.
TEST(MeshParts, LeavesMeshesItCannotOrNeedNotSplitAsTheyAre) {
  struct Case {
    const char* what;
    std::vector<float> corners;  // x, z pairs
    float tile;
    std::size_t minTriangles;
    bool indexPastTheEnd = false;
  };
  const Case cases[] = {
      {"fewer triangles than asked for", {0, 0, 20, 0, 40, 0}, 10.0f, 4},
      {"all in one tile", {0, 0, 2, 2, 4, 4, 6, 1}, 10.0f, 2},
      {"an index past the vertices", {0, 0, 20, 0, 40, 0}, 10.0f, 1, true},
      {"no tile size", {0, 0, 20, 0, 40, 0}, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec3f> positions;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i + 1 < c.corners.size(); i += 2)
      AddTriangle(positions, indices, c.corners[i], c.corners[i + 1]);
    if (c.indexPastTheEnd) indices.back() = static_cast<std::uint32_t>(positions.size());
    const auto before = indices;
    const auto layout = MeshParts::Split(positions, indices, c.tile, c.minTriangles);
    EXPECT_TRUE(layout.parts.empty());
    EXPECT_TRUE(layout.vertices.empty());
    EXPECT_EQ(indices, before);
  }
}
