#include "scenes/StaticBatch.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"

engine::MeshKit& StaticBatch::Kit(const std::shared_ptr<engine::Material>& material, const engine::Vec3& at,
                                  Detail detail) {
  const float cell = detail == Detail::kNear ? nearCellSize_ : cellSize_;
  const Key key{static_cast<int>(std::floor(at.x / cell)), static_cast<int>(std::floor(at.z / cell)), material.get(),
                detail};
  auto& slot = cells_[key];
  if (!slot.second) slot = {material, std::make_unique<Cell>()};
  return slot.second->kit;
}

void StaticBatch::SetOptions(const std::shared_ptr<engine::Material>& material, const Options& options) {
  options_[material.get()] = options;
}

engine::SceneObject& StaticBatch::Build(engine::SceneObject& parent, const std::string& name) {
  engine::SceneObject& root = parent.CreateChild(name);
  for (auto& [key, slot] : cells_) {
    auto& [material, cell] = slot;
    if (cell->mesh->indices.empty()) continue;
    // Grown a vertex at a time, the arrays hold up to twice what they use; the mesh lives as long
    // as the scene, so give the slack back.
    cell->mesh->vertices.shrink_to_fit();
    cell->mesh->indices.shrink_to_fit();
    // Nothing changes a merged cell once built: the renderer may drop this copy after its upload.
    cell->mesh->releasable = true;
    engine::SceneObject& o = root.CreateChild(material->name);
    auto& r = o.AddComponent<engine::ShapeRenderer>(std::shared_ptr<const engine::Mesh>(cell->mesh), material);
    r.staticGeometry = true;
    const auto found = options_.find(material.get());
    const Options opt = found != options_.end() ? found->second : Options{};
    r.castsShadow = opt.castsShadow;
    r.contactShadow = opt.contactShadow;
    if (std::get<3>(key) == Detail::kNear) r.drawDistance = nearDistance_;
    if (std::get<3>(key) == Detail::kFar) r.hideWithin = nearDistance_;
  }
  cells_.clear();
  return root;
}

std::size_t StaticBatch::TriangleCount() const {
  std::size_t n = 0;
  for (const auto& [key, slot] : cells_) n += slot.second->mesh->TriangleCount();
  return n;
}
