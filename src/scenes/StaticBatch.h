#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"

namespace engine {
class SceneObject;
}

/// Gathers the geometry of things that never move (streets, buildings, trees, parked cars) into a
/// few large meshes: one per material and square cell of the ground, so the renderer draws a whole
/// cell of the city in one call per material and still skips the cells out of view.
///
///     StaticBatch batch;
///     engine::MeshKit& kit = batch.Kit(plain, at);   // the cell of `at`
///     kit.Place(at, heading);
///     kit.Box(...);
///     batch.Build(city, "Streets");                  // one drawn child per cell and material
///
/// Colliders are not part of it: builders add those to scene objects of their own.
class StaticBatch {
 public:
  /// Levels of detail: what is seen from anywhere, only near, or only from afar (a cheaper stand-in
  /// for what is near).
  enum class Detail { kAlways, kNear, kFar };

  /// cellSize: side of a cell in metres (default 60, one city block). nearDistance: how far across
  /// the ground from a cell its kNear geometry is drawn, and from where on its kFar (metres,
  /// default 90). nearCellSize: side of the cells of kNear geometry (metres; 0, the default: as
  /// cellSize); smaller cells keep the detail to what is really near, for a draw or two more.
  explicit StaticBatch(float cellSize = 60.0f, float nearDistance = 90.0f, float nearCellSize = 0.0f)
      : cellSize_(cellSize), nearDistance_(nearDistance), nearCellSize_(nearCellSize > 0 ? nearCellSize : cellSize) {}

  /// The kit adding to material's mesh in the cell that holds point at (metres). Its placement is
  /// whatever the previous user left: set it before adding.
  engine::MeshKit& Kit(const std::shared_ptr<engine::Material>& material, const engine::Vec3& at,
                       Detail detail = Detail::kAlways);

  /// How the renderers of one material are made (defaults: cast shadows, not a contact shadow).
  struct Options {
    bool castsShadow = true;
    bool contactShadow = false;
  };
  void SetOptions(const std::shared_ptr<engine::Material>& material, const Options& options);

  /// Creates a child "<name>" under parent holding one object per filled cell and material with the
  /// merged mesh (marked static, and releasable: see engine::Mesh). The geometry is in world space,
  /// so parent must sit at the origin, unturned and unscaled (a scene root or a level group).
  /// Empties the batch.
  engine::SceneObject& Build(engine::SceneObject& parent, const std::string& name);

  /// Triangles gathered so far.
  std::size_t TriangleCount() const;

 private:
  struct Cell {
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
    engine::MeshKit kit{*mesh};
  };
  using Key = std::tuple<int, int, const engine::Material*, Detail>;
  float cellSize_;
  float nearDistance_;
  float nearCellSize_;
  std::map<Key, std::pair<std::shared_ptr<engine::Material>, std::unique_ptr<Cell>>> cells_;
  std::map<const engine::Material*, Options> options_;
};
