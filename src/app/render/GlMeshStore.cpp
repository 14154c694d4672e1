/*
 * Turns unit shapes and engine meshes into vertex arrays on the device and hands them out per
 * draw. Init must come first, since it sets the instance buffer and fills the unit shapes. For
 * then uploads an engine mesh when it has no copy yet or its revision moved on, and stamps the
 * copy with the current frame. EndFrame advances that frame count and uses the stamps to free old
 * copies.
 */
#include "app/render/GlMeshStore.h"

#include <algorithm>
#include <cmath>

#include "app/render/MeshBuilder.h"
#include "app/render/MeshParts.h"
#include "engine/render/Mesh.h"

namespace app {

namespace {

// Rounds to the nearest step after clamping: 0.5 becomes 128, and 1.2 becomes 255.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// GpuMesh has no destructor that frees its GL objects, so they are deleted here, while the GL
// context must still be current.
GlMeshStore::~GlMeshStore() {
  for (auto& m : shapes_) Release(m);
  for (auto& [id, c] : custom_) Release(c.gpu);
}

void GlMeshStore::Release(GpuMesh& m) {
  if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo != 0) glDeleteBuffers(1, &m.vbo);
  if (m.ebo != 0) glDeleteBuffers(1, &m.ebo);
  // Clearing the names makes a second Release of the same mesh harmless.
  m = GpuMesh{};
}

void GlMeshStore::Init(GLuint instanceVbo) {
  instanceVbo_ = instanceVbo;
  for (std::size_t s = 0; s < shapes_.size(); ++s) {
    // The slot number is the MeshShape value, and For looks shapes up by the same cast.
    const MeshData data = MeshBuilder::Build(static_cast<MeshShape>(s));
    std::vector<Vertex> vertices(data.VertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const float* f = &data.vertices[i * MeshData::kFloatsPerVertex];
      vertices[i] = {{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7]}, {255, 255, 255, 255}};
    }
    shapes_[s] = Upload(vertices, data.indices);
    // The identity places the unit cube on itself, which is the box of a unit shape.
    shapes_[s].bounds = Mat4::Identity();
  }
}

GlMeshStore::GpuMesh GlMeshStore::Upload(const std::vector<Vertex>& vertices,
                                         const std::vector<std::uint32_t>& indices) const {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  // The vertex array records this binding, so it must be bound before the index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kTintAttrib);
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(kTintAttrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, tint)));
  // The per-instance attributes are pointed at the instance buffer by each draw.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A divisor of 1 moves these attributes on once per instance instead of once per vertex. The
  // tint, at 9, lies outside the range because it belongs to the vertex.
  for (GLuint a = kModelAttrib; a <= kUvScaleAttrib; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(indices.size());
  return m;
}

void GlMeshStore::Upload(const engine::Mesh& mesh, GpuMesh& into, bool inParts) const {
  // Engine space is left-handed, the renderer's right-handed: mirror z and turn every triangle
  // round so it still faces out (EngineSpace mirrors the placement the same way).
  std::vector<Vertex> vertices(mesh.vertices.size());
  // The box starts inside out, so the first vertex sets both corners. It is measured after the
  // mirroring: z from 2 to 5 becomes -5 to -2.
  Vec3f lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const engine::MeshVertex& v = mesh.vertices[i];
    vertices[i] = {{v.position.x, v.position.y, -v.position.z},
                   {v.normal.x, v.normal.y, -v.normal.z},
                   {v.u, v.v},
                   {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}};
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, -v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, -v.position.z)};
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // Rounds down to whole triangles: 8 indices give 6, and the last two are ignored.
  const std::size_t n = mesh.indices.size() / 3 * 3;
  for (std::size_t t = 0; t < n; t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // An index past the vertices would read outside the buffer: leave that triangle out.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    indices.insert(indices.end(), {a, c, b});
  }
  MeshParts::Layout layout;
  if (inParts) {
    std::vector<Vec3f> at(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
      at[i] = {vertices[i].position[0], vertices[i].position[1], vertices[i].position[2]};
    layout = MeshParts::Split(at, indices, kPartSide, kPartMinTriangles);
    // Each entry names the source vertex to copy to that place, so a vertex can appear more than
    // once.
    if (!layout.vertices.empty()) {
      std::vector<Vertex> copied(layout.vertices.size());
      for (std::size_t i = 0; i < copied.size(); ++i) copied[i] = vertices[layout.vertices[i]];
      vertices = std::move(copied);
    }
  }
  // The old GL objects go before their names are overwritten, or they would leak.
  Release(into);
  into = Upload(vertices, indices);
  into.bounds = vertices.empty() ? Mat4::Identity() : MeshParts::Box(lo, hi);
  // Set last, because Upload returns a fresh GpuMesh whose parts are empty.
  into.parts = std::move(layout.parts);
}

// The pointer stays good while other meshes are added, since an unordered_map does not move its
// elements; it ends when EndFrame evicts the copy.
const GlMeshStore::GpuMesh* GlMeshStore::For(const MeshDraw& draw) {
  if (draw.shape != MeshShape::kCustom) {
    const auto s = static_cast<std::size_t>(draw.shape);
    return s < shapes_.size() ? &shapes_[s] : nullptr;
  }
  if (draw.mesh == nullptr) return nullptr;
  // A released mesh has given its data up: the device copy is all there is.
  if (auto kept = custom_.find(draw.mesh->Id()); kept != custom_.end() && kept->second.released) {
    kept->second.lastFrame = frame_;
    // The count can be zero even for a mesh with indices, when its triangles were all left out at
    // upload.
    return kept->second.gpu.indexCount > 0 ? &kept->second.gpu : nullptr;
  }
  if (draw.mesh->indices.empty()) return nullptr;
  auto [it, added] = custom_.try_emplace(draw.mesh->Id());
  Custom& c = it->second;
  // A new entry has revision 0, which a mesh may have too, so added forces the first upload.
  if (added || c.revision != draw.mesh->Revision()) {
    Upload(*draw.mesh, c.gpu, draw.isStatic);
    c.revision = draw.mesh->Revision();
    if (draw.mesh->releasable) {
      // The mesh never changes and was made writable by its builder (the scene holds it as const):
      // its CPU copy is now a duplicate of the device's, several megabytes for the city.
      const_cast<engine::Mesh*>(draw.mesh)->ReleaseData();
      c.released = true;
      c.life = draw.mesh->Life();
    }
  }
  c.lastFrame = frame_;
  return c.gpu.indexCount > 0 ? &c.gpu : nullptr;
}

void GlMeshStore::EndFrame() {
  ++frame_;
  // Looking through the copies only every 60 frames delays eviction a little: a copy last drawn at
  // frame 10 passes the limit after 310 and goes at 360.
  if (frame_ % 60 != 0) return;
  evict_.clear();
  for (const auto& [id, c] : custom_) {
    // A released copy cannot be made again, so it stays until its mesh is gone.
    const bool gone = c.released ? c.life.expired() : frame_ - c.lastFrame > kEvictAfterFrames;
    // Collected first and erased afterwards, because erasing inside the loop would invalidate its
    // iterator.
    if (gone) evict_.push_back(id);
  }
  for (std::uint64_t id : evict_) {
    Release(custom_[id].gpu);
    custom_.erase(id);
  }
}

}  // namespace app
