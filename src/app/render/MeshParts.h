#pragma once

#include <cstdint>
#include <vector>

#include "app/render/Mat4.h"

namespace app {

/// Splits a mesh that covers a large piece of ground (a merged city cell) into parts by the square
/// tile of the ground each triangle stands on, so a view can leave out the parts it cannot see and
/// still draw the rest from the one vertex and index buffer: a narrow view (the rear mirror) that
/// touches a corner of a 120 m cell then pays for that corner, not the whole cell.
///
///     std::vector<std::uint32_t> indices = ...;             // triangle list
///     const auto layout = MeshParts::Split(positions, indices, 30.0f, 256);
///     // indices reordered and renumbered: new vertex v copies old vertex layout.vertices[v], and
///     // layout.parts[i] covers indices[firstIndex .. firstIndex + indexCount)
class MeshParts {
 public:
  struct Part {
    std::uint32_t firstIndex = 0;  ///< first index of the part in the reordered list
    std::uint32_t indexCount = 0;  ///< three per triangle
    /// Box holding the part's triangles, as a matrix that places the unit cube on it (mesh units).
    Mat4 bounds;
  };

  /// How a split mesh is laid out again.
  struct Layout {
    std::vector<Part> parts;
    /// For each vertex of the new list, the index of the old vertex it copies. A part's triangles
    /// use vertices of its own only, numbered in a run of their own (a vertex that two parts share
    /// is copied): a software renderer shades every vertex between the smallest and the largest
    /// index a draw uses, so a part that referred to the whole cell's vertices would cost as much as
    /// the cell.
    std::vector<std::uint32_t> vertices;
  };

  /// Reorders the triangle list indices so that the triangles of each tile (side tile metres across
  /// x and z, on a grid through the origin; a triangle belongs to the tile of its centre) follow each
  /// other, keeping their order within a tile, and renumbers their vertices part by part (see
  /// Layout::vertices). Parts come in rows of z then x, so neighbouring tiles tend to be
  /// neighbouring ranges. Returns no parts, and leaves indices as they are, when the mesh has fewer
  /// than minTriangles triangles or lies in one tile (nothing to leave out), or when an index is past
  /// positions. tile must be above 0.
  static Layout Split(const std::vector<Vec3f>& positions, std::vector<std::uint32_t>& indices, float tile,
                      std::size_t minTriangles);

  /// The matrix that places the unit cube on the box lo..hi; a flat or empty box gets 1 mm of
  /// thickness, so the view test still sees it.
  static Mat4 Box(Vec3f lo, Vec3f hi);
};

}  // namespace app
