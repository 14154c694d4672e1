#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct CityPalette;

/// The ground of "Free Ride", shared by its twenty levels: lots of pitch metres a side in rows of
/// five (columns 0..4, rows 0..3, lot (c, r) centred at (c, r) x pitch), ringed by bus depot halls
/// on the lots around them and town buildings beyond. Each lot's edges, 38 m and more from its
/// centre, hold a lane line, painted car bays with parked cars, planted islands with trees between
/// neighbouring lots and lamp posts at the corners; its middle is left to the level laid on it.
///
/// Colliders are objects of their own: the lots' surfaces, the halls, parked cars, trees and lamps
/// are static bodies. Everything drawn is merged into a few meshes per material and lot.
class ParkingYard {
 public:
  /// Builds the root "Ground" and returns it.
  static engine::SceneObject& Build(engine::Scene& scene, const CityPalette& palette, float pitch);
};
