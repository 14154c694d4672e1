#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

namespace engine {

/// One corner of a mesh triangle.
struct MeshVertex {
  Vec3 position;              ///< metres, in the mesh's own space (y up, forward +z)
  Vec3 normal{0, 1, 0};       ///< unit length, pointing out of the surface
  float u = 0.0f, v = 0.0f;   ///< texture coordinate; above 1 repeats the texture
  Color color = Color::White();  ///< tints this corner; multiplies the material's colour and texture
};

/// Triangles in any shape, drawn by a ShapeRenderer made with it. A mesh is usually built once
/// (MeshKit) and shared by many renderers; the front end uploads it to the graphics device the
/// first time it is drawn and again whenever Touch() was called after a change.
class Mesh {
 public:
  Mesh() : id_(NextId()) {}
  /// A copy is a new mesh (new id), not releasable whatever the original was.
  Mesh(const Mesh& o) : vertices(o.vertices), indices(o.indices), id_(NextId()) {}
  Mesh& operator=(const Mesh& o) {
    vertices = o.vertices;
    indices = o.indices;
    Touch();
    return *this;
  }

  std::vector<MeshVertex> vertices;
  /// Three per triangle; for corners a, b, c the cross product (b - a) x (c - a) points out of the
  /// surface (the side the normals point to).
  std::vector<std::uint32_t> indices;

  std::size_t TriangleCount() const { return indices.size() / 3; }
  /// Box holding every vertex (both zero for an empty mesh).
  void Bounds(Vec3& min, Vec3& max) const {
    if (vertices.empty()) {
      min = max = Vec3{};
      return;
    }
    min = max = vertices.front().position;
    for (const MeshVertex& v : vertices) {
      min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y), std::min(min.z, v.position.z)};
      max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y), std::max(max.z, v.position.z)};
    }
  }

  /// Unique for the life of the process; the front end keys its copy on it.
  std::uint64_t Id() const { return id_; }
  /// Changes each time Touch() is called.
  std::uint32_t Revision() const { return revision_; }
  /// Call after changing vertices or indices of a mesh already drawn.
  void Touch() { ++revision_; }

  /// Set by a builder whose mesh never changes once built (the merged city): the front end may then
  /// free vertices and indices (ReleaseData) as soon as it holds its own copy on the graphics
  /// device, and keeps that copy for as long as the mesh lives. Default false.
  bool releasable = false;
  /// Frees vertices and indices (both empty after); the id and revision stay.
  void ReleaseData() {
    std::vector<MeshVertex>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
  }
  /// Expires when the mesh is destroyed (a front end's copy of a released mesh goes with it).
  std::weak_ptr<const void> Life() const { return life_; }

 private:
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  std::uint64_t id_;
  std::uint32_t revision_ = 0;
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace engine
