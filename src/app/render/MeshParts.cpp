/*
 * Cuts a triangle mesh into square tiles over x and z, so that each tile's triangles form one
 * unbroken run of indices with its own bounds. It counts the triangles per tile, gives each tile a
 * range, sorts the triangles into the ranges and finally renumbers the vertices part by part. The
 * indices are rewritten in place and then refer to positions in the returned vertex list, so the
 * vertex data must be rearranged by that list before they are used. An empty layout means that
 * nothing was split and the indices are untouched.
 */
#include "app/render/MeshParts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace app {

MeshParts::Layout MeshParts::Split(const std::vector<Vec3f>& positions, std::vector<std::uint32_t>& indices,
                                   float tile, std::size_t minTriangles) {
  const std::size_t triangles = indices.size() / 3;
  // Written as a negation so that a NaN tile size is turned away as well.
  if (!(tile > 0.0f) || triangles < minTriangles || triangles == 0) return {};
  for (std::uint32_t i : indices) {
    // Checked before positions is read through these indices below.
    if (i >= positions.size()) return {};
  }
  // Tile of each triangle's centre, keyed (row, column) so the map's order is the parts' order.
  using Tile = std::pair<long, long>;
  std::vector<Tile> of(triangles);
  std::map<Tile, std::size_t> count;
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vec3f& a = positions[indices[t * 3]];
    const Vec3f& b = positions[indices[t * 3 + 1]];
    const Vec3f& c = positions[indices[t * 3 + 2]];
    const float x = (a.x + b.x + c.x) / 3.0f, z = (a.z + b.z + c.z) / 3.0f;
    // floor keeps tiles equal in size across zero: with tile 10, x = -0.5 falls in -1 and 0.5 in
    // 0, where a bare cast would put both in 0.
    of[t] = {static_cast<long>(std::floor(z / tile)), static_cast<long>(std::floor(x / tile))};
    ++count[of[t]];
  }
  if (count.size() < 2) return {};
  std::vector<Part> parts;
  parts.reserve(count.size());
  std::map<Tile, std::size_t> slot;  // the part each tile fills
  std::vector<std::size_t> next;     // where that part's next triangle goes, in triangles
  std::size_t first = 0;
  // Running totals give the ranges: counts of 3, 5 and 2 start at triangles 0, 3 and 8, so at
  // indices 0, 9 and 24.
  for (const auto& [key, n] : count) {
    slot[key] = parts.size();
    next.push_back(first);
    Part p;
    p.firstIndex = static_cast<std::uint32_t>(first * 3);
    p.indexCount = static_cast<std::uint32_t>(n * 3);
    parts.push_back(p);
    first += n;
  }
  std::vector<Vec3f> lo(parts.size(), {1e30f, 1e30f, 1e30f}), hi(parts.size(), {-1e30f, -1e30f, -1e30f});
  std::vector<std::uint32_t> sorted(triangles * 3);
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::size_t s = slot[of[t]];
    // Taking slots in turn keeps a tile's triangles in their former order.
    const std::size_t to = next[s]++;
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = indices[t * 3 + static_cast<std::size_t>(k)];
      sorted[to * 3 + static_cast<std::size_t>(k)] = i;
      const Vec3f& v = positions[i];
      // Whole triangles are measured, so a part's bounds can reach beyond its tile and overlap a
      // neighbour's.
      lo[s] = {std::min(lo[s].x, v.x), std::min(lo[s].y, v.y), std::min(lo[s].z, v.z)};
      hi[s] = {std::max(hi[s].x, v.x), std::max(hi[s].y, v.y), std::max(hi[s].z, v.z)};
    }
  }
  Layout layout;
  layout.vertices.reserve(positions.size());
  // Each part's vertices in the order its triangles first use them.
  std::vector<std::size_t> seenIn(positions.size(), parts.size());
  // An entry holds for the current part only while seenIn names that part; the starting value
  // parts.size() matches none.
  std::vector<std::uint32_t> renamed(positions.size());
  for (std::size_t s = 0; s < parts.size(); ++s) {
    parts[s].bounds = Box(lo[s], hi[s]);
    const std::size_t end = std::size_t{parts[s].firstIndex} + parts[s].indexCount;
    for (std::size_t k = parts[s].firstIndex; k < end; ++k) {
      const std::uint32_t old = sorted[k];
      // A vertex used by two parts is listed once for each, so the new vertex list can be longer
      // than positions.
      if (seenIn[old] != s) {
        seenIn[old] = s;
        renamed[old] = static_cast<std::uint32_t>(layout.vertices.size());
        layout.vertices.push_back(old);
      }
      sorted[k] = renamed[old];
    }
  }
  // A leftover index past the last whole triangle is dropped, as a draw of whole triangles would.
  indices = std::move(sorted);
  layout.parts = std::move(parts);
  return layout;
}

Mat4 MeshParts::Box(Vec3f lo, Vec3f hi) {
  // A flat part still gets a thickness of 0.001, which keeps the scale from being zero on that
  // axis.
  const Vec3f size{std::max(hi.x - lo.x, 1e-3f), std::max(hi.y - lo.y, 1e-3f), std::max(hi.z - lo.z, 1e-3f)};
  // Maps a unit cube centred on the origin onto the box: it is scaled first and then moved to the
  // middle, which is (2, 0, 1) for corners (0, 0, 0) and (4, 0, 2).
  return Mat4::Translation((lo + hi) * 0.5f) * Mat4::Scale(size);
}

}  // namespace app
