#include "app/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "app/render/MeshBuilder.h"
#include "app/render/ViewFrustum.h"
#include "engine/core/DebugLog.h"

namespace app {

namespace {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec2 iUvScale;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(iModel))) * aNormal;
  vUv = aUv * iUvScale;
  vColor = iColor;
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
flat in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uShadow;
out vec4 fragColor;
void main() {
  float dist = length(vWorld - uCameraPos);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  if (uShadow > 0.5) {
    fragColor = vec4(0.0, 0.0, 0.0, 0.35 * (1.0 - fog));
    return;
  }
  vec4 base = vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uSunDir), 0.0);
  vec3 lit = base.rgb * (uAmbient + uSunColor * diffuse);
  fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

// A full-screen triangle made from gl_VertexID; no vertex data needed.
const char* const kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = p.y;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

// Shadows sit just above the ground so they win the depth test against it.
constexpr float kShadowPlaneY = 0.02f;

// Per-instance attributes: the model matrix (four columns), the colour and the texture repeat.
constexpr GLuint kModelAttrib = 3;
constexpr GLuint kColorAttrib = 7;
constexpr GLuint kUvScaleAttrib = 8;

}  // namespace

GlRenderer::~GlRenderer() {
  for (auto& m : meshes_) {
    if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo != 0) glDeleteBuffers(1, &m.vbo);
    if (m.ebo != 0) glDeleteBuffers(1, &m.ebo);
  }
  if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
  if (instanceVbo_ != 0) glDeleteBuffers(1, &instanceVbo_);
}

bool GlRenderer::Init(const std::string& fontPath, const std::string& boldFontPath) {
  ready_ = litShader_.Build("lit", kLitVertex, kLitFragment) &&
           skyShader_.Build("sky", kSkyVertex, kSkyFragment) && ui_.Init(fontPath, boldFontPath);
  if (!ready_) return false;
  UploadMeshes();
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void GlRenderer::UploadMeshes() {
  glGenBuffers(1, &instanceVbo_);
  const std::array<MeshShape, 4> shapes{MeshShape::kBox, MeshShape::kCylinder, MeshShape::kPlane,
                                        MeshShape::kSphere};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const MeshData data = MeshBuilder::Build(shapes[i]);
    GpuMesh& m = meshes_[static_cast<std::size_t>(shapes[i])];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = MeshData::kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    for (GLuint a = kModelAttrib; a <= kUvScaleAttrib; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    m.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  glBindVertexArray(0);
}

void GlRenderer::SetQuality(int level) {
  quality_ = QualitySettings::ForLevel(level);
}

int GlRenderer::CreateTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
  return textures_.Create(width, height, rgba);
}

bool GlRenderer::UpdateTexture(int id, int width, int height, const std::vector<std::uint8_t>& rgba) {
  return textures_.Update(id, width, height, rgba);
}

void GlRenderer::Render(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
  lastDrawCalls_ = 0;
  drawableWidth = std::max(drawableWidth, 1);
  drawableHeight = std::max(drawableHeight, 1);
  if (!ready_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const int w = std::max(1, static_cast<int>(std::lround(drawableWidth * quality_.renderScale)));
  const int h = std::max(1, static_cast<int>(std::lround(drawableHeight * quality_.renderScale)));
  const bool offscreen = target_.Ensure(w, h, quality_.msaaSamples);
  if (offscreen) {
    target_.Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
  }
  glDepthMask(GL_TRUE);
  glClearStencil(0);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  DrawSky(frame);

  const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
  const Mat4 proj = Mat4::Perspective(frame.camera.fovYDeg, aspect, frame.camera.nearPlane,
                                      std::max(frame.camera.farPlane, frame.camera.nearPlane + 0.01f));
  const Mat4 viewProj = proj * frame.camera.view;
  const ViewFrustum frustum = ViewFrustum::FromViewProj(viewProj);
  DrawMeshes(frame, viewProj, frustum);
  if (quality_.groundShadows) DrawShadows(frame, frustum);

  if (offscreen) target_.Present(drawableWidth, drawableHeight);
  glViewport(0, 0, drawableWidth, drawableHeight);
  ui_.Draw(frame, drawableWidth, drawableHeight, textures_);
}

void GlRenderer::DrawSky(const RenderFrame& frame) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  skyShader_.Use();
  skyShader_.Set("uTop", frame.sky.top.r, frame.sky.top.g, frame.sky.top.b);
  skyShader_.Set("uBottom", frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::DrawMeshes(const RenderFrame& frame, const Mat4& viewProj, const ViewFrustum& frustum) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  litShader_.Use();
  litShader_.Set("uViewProj", viewProj);
  litShader_.Set("uTexture", 0);
  const Vec3f sun = Normalize(frame.sun.direction);
  litShader_.Set("uSunDir", sun.x, sun.y, sun.z);
  litShader_.Set("uSunColor", frame.sun.color.r, frame.sun.color.g, frame.sun.color.b);
  litShader_.Set("uAmbient", frame.sun.ambient.r, frame.sun.ambient.g, frame.sun.ambient.b);
  litShader_.Set("uCameraPos", frame.camera.position.x, frame.camera.position.y, frame.camera.position.z);
  litShader_.Set("uFogColor", frame.sky.bottom.r, frame.sky.bottom.g, frame.sky.bottom.b);
  litShader_.Set("uFogRange", frame.fog.start, frame.fog.end);
  litShader_.Set("uShadow", 0.0f);
  instances_.clear();
  batches_.clear();
  for (const MeshDraw& draw : frame.meshes) {
    // Shapes out of view draw no pixel; skipping them saves the per-draw cost.
    if (!frustum.MayShow(draw.world)) continue;
    const GpuMesh* mesh = MeshFor(draw.shape);
    if (mesh == nullptr) continue;
    AddInstance(mesh, draw.material.textureId, draw.world, draw.material);
  }
  DrawBatches(true);
}

void GlRenderer::DrawShadows(const RenderFrame& frame, const ViewFrustum& frustum) {
  // Each pixel is darkened once however many shapes overlap there: the stencil marks it.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  litShader_.Set("uShadow", 1.0f);
  const Mat4 flatten = Mat4::PlanarShadow(Normalize(frame.sun.direction), kShadowPlaneY);
  instances_.clear();
  batches_.clear();
  for (const MeshDraw& draw : frame.meshes) {
    const GpuMesh* mesh = MeshFor(draw.shape);
    if (!draw.castsShadow || mesh == nullptr) continue;
    // The shadow of a shape out of view may still fall in view: test the flattened shape.
    const Mat4 shadow = flatten * draw.world;
    if (!frustum.MayShow(shadow)) continue;
    AddInstance(mesh, -1, shadow, draw.material);
  }
  DrawBatches(false);
  litShader_.Set("uShadow", 0.0f);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
}

const GlRenderer::GpuMesh* GlRenderer::MeshFor(MeshShape shape) {
  const auto index = static_cast<std::size_t>(shape);
  if (index >= meshes_.size()) {
    engine::DebugLog::Write("Mesh shape " + std::to_string(index) + " does not exist; draw skipped");
    return nullptr;
  }
  return &meshes_[index];
}

void GlRenderer::AddInstance(const GpuMesh* mesh, int textureId, const Mat4& world, const Material& mat) {
  // Draws next to each other with the same shape and texture become one instanced draw; the order
  // of the shapes, and so every pixel, stays as drawn one by one.
  if (batches_.empty() || batches_.back().mesh != mesh || batches_.back().textureId != textureId) {
    batches_.push_back({mesh, textureId, instances_.size(), 0});
  }
  ++batches_.back().count;
  Instance& i = instances_.emplace_back();
  std::copy(world.m.begin(), world.m.end(), i.model.begin());
  i.color = {mat.color.r, mat.color.g, mat.color.b, mat.color.a};
  i.uvScale = {mat.uvScaleU, mat.uvScaleV};
}

void GlRenderer::DrawBatches(bool bindTextures) {
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
  const GLsizei stride = sizeof(Instance);
  for (const Batch& b : batches_) {
    if (bindTextures) textures_.Bind(b.textureId);
    glBindVertexArray(b.mesh->vao);
    const std::size_t base = b.first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c) {
      glVertexAttribPointer(
          kModelAttrib + c, 4, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kColorAttrib, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(kUvScaleAttrib, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, uvScale)));
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++lastDrawCalls_;
  }
}

}  // namespace app
