#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/render/GlHeaders.h"
#include "app/render/Mat4.h"
#include "app/render/MeshParts.h"
#include "app/render/RenderFrame.h"

namespace engine {
class Mesh;
}

namespace app {

/// The meshes on the graphics device: the four unit shapes, made at Init, and a copy of every
/// engine mesh drawn, made the first time it is drawn and again when its revision changes. Copies
/// not drawn for kEvictAfterFrames frames are freed, so meshes of a scene left behind go with it.
/// A releasable mesh (Mesh::releasable) frees its own data right after its upload; its copy is kept
/// while the mesh lives and freed at the first EndFrame check after the mesh is destroyed.
///
/// Static meshes spread over the ground are uploaded in parts that can be left out one by one (see
/// MeshParts and GpuMesh::parts).
///
/// Every mesh has the same vertex layout (position, normal, texture coordinate, RGBA8 tint) and
/// the per-instance attributes the lit shader reads (model matrix at 3..6, colour 7, repeat 8).
class GlMeshStore {
 public:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    /// Box holding the mesh in renderer space, as a matrix that places the unit cube on it (for
    /// the view-volume test).
    Mat4 bounds;
    /// A static mesh spread over the ground is drawn in parts (see MeshParts): ranges of its index
    /// list, each with its own box, in index order. Empty: drawn whole.
    std::vector<MeshParts::Part> parts;
  };

  GlMeshStore() = default;
  ~GlMeshStore();
  GlMeshStore(const GlMeshStore&) = delete;
  GlMeshStore& operator=(const GlMeshStore&) = delete;

  /// Uploads the unit shapes; instanceVbo is the buffer the per-instance attributes are read from.
  void Init(GLuint instanceVbo);
  /// The mesh of a draw: a unit shape, or the device copy of draw.mesh (null for a kCustom draw
  /// without a mesh, or with an empty one).
  const GpuMesh* For(const MeshDraw& draw);
  /// Call once per rendered frame: frees copies not drawn for a while.
  void EndFrame();

  std::size_t CustomCount() const { return custom_.size(); }
  static constexpr int kEvictAfterFrames = 300;
  static constexpr GLuint kModelAttrib = 3;
  static constexpr GLuint kColorAttrib = 7;
  static constexpr GLuint kUvScaleAttrib = 8;
  static constexpr GLuint kTintAttrib = 9;
  /// Static meshes of at least kPartMinTriangles triangles are split into parts by ground tiles of
  /// kPartSide metres: a quarter of a 120 m city cell a side.
  static constexpr float kPartSide = 30.0f;
  static constexpr std::size_t kPartMinTriangles = 256;

 private:
  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t tint[4];
  };
  struct Custom {
    GpuMesh gpu;
    std::uint32_t revision = 0;
    std::uint64_t lastFrame = 0;
    // The mesh was releasable and has freed its data after the upload; life expires with it.
    bool released = false;
    std::weak_ptr<const void> life;
  };
  GpuMesh Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) const;
  // inParts: a static mesh, split into parts when it is large enough.
  void Upload(const engine::Mesh& mesh, GpuMesh& into, bool inParts) const;
  static void Release(GpuMesh& m);

  GLuint instanceVbo_ = 0;
  std::array<GpuMesh, 4> shapes_{};
  std::unordered_map<std::uint64_t, Custom> custom_;
  std::vector<std::uint64_t> evict_;
  std::uint64_t frame_ = 0;
};

}  // namespace app
