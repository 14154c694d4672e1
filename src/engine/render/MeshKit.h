#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Builds meshes from simple solids: boxes, tapered cylinders and cones, ellipsoids, extruded
/// outlines and quads, each with its own colour, in a placement that applies until it is changed.
/// Scenes use it for props (trees, lamps, cars, people, buses) and to merge many static props into
/// a few large meshes that draw in one call each.
///
///     Mesh lamp;
///     MeshKit kit(lamp);
///     kit.Tube({0, 0, 0}, 0.09f, 0.06f, 5.0f, grey);          // pole, 5 m
///     kit.Box({0, 5.0f, 0.4f}, {0.3f, 0.15f, 0.9f}, grey);     // head
///
/// All sizes are metres; colours tint the vertices (the material's colour and texture multiply
/// them). Triangles face outwards: for corners a, b, c the cross product (b - a) x (c - a) points out.
class MeshKit {
 public:
  /// Where added solids go: scaled, then rotated, then moved (default: as given).
  struct Placement {
    Vec3 position;
    Quat rotation = Quat::Identity();
    Vec3 scale{1, 1, 1};
  };
  /// Faces of a box, to leave out the ones nobody sees (a wall's bottom, a floor's top).
  enum Faces : std::uint8_t {
    kFront = 1,   ///< +z
    kBack = 2,    ///< -z
    kRight = 4,   ///< +x
    kLeft = 8,    ///< -x
    kTop = 16,    ///< +y
    kBottom = 32, ///< -y
    kSides = kFront | kBack | kRight | kLeft,
    kAllFaces = kSides | kTop | kBottom,
  };
  /// Axis a round solid stands along.
  enum class Axis { kX, kY, kZ };

  explicit MeshKit(Mesh& target) : mesh_(target) {}

  /// Sets the placement for everything added after.
  void Place(const Placement& p) { place_ = p; }
  void Place(const Vec3& position, const Quat& rotation = Quat::Identity()) { place_ = {position, rotation}; }
  const Placement& CurrentPlacement() const { return place_; }

  /// Axis-aligned box (in the placement's space). metresPerTile 0 maps the texture once over each
  /// face; above 0 the texture repeats every metresPerTile metres across and every metresPerTileV
  /// (0: the same) up the face (facades: one window per tile).
  void Box(const Vec3& centre, const Vec3& size, const Color& color, float metresPerTile = 0.0f,
           std::uint8_t faces = kAllFaces, float metresPerTileV = 0.0f);

  /// Round solid from a base centre along axis: radius bottom at the base, top at the far end (0 for
  /// a cone), segments around (at least 3); capped at both ends where the radius is above 0.
  void Tube(const Vec3& base, float radiusBottom, float radiusTop, float length, const Color& color,
            int segments = 8, Axis axis = Axis::kY);

  /// Ellipsoid with the given half-extents, segments around y and rings pole to pole (at least 3
  /// and 2).
  void Ellipsoid(const Vec3& centre, const Vec3& radii, const Color& color, int segments = 8, int rings = 4);

  /// A convex outline in the x-y plane (counter-clockwise as drawn with x right and y up) extruded from z0 to z1,
  /// with flat side faces and both ends capped: car cabins, roofs, rounded bus bodies.
  void Prism(const std::vector<Vec2>& outline, float z0, float z1, const Color& color);

  /// One flat four-cornered face: a to b is its bottom edge, c and d the top, and (b - a) x (d - a)
  /// points out of it. The texture (its top row at c, d) spans it once, or repeats every
  /// metresPerTile metres.
  void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
            float metresPerTile = 0.0f, float metresPerTileV = 0.0f);

  /// Copies another mesh in at the current placement, tinting its colours by tint.
  void Append(const Mesh& other, const Color& tint = Color::White());

  /// Outline of a rectangle width x height centred on the origin with its corners rounded by radius
  /// (cornerSteps points per corner), for Prism.
  static std::vector<Vec2> RoundedRect(float width, float height, float radius, int cornerSteps = 2);

 private:
  std::uint32_t Vertex(const Vec3& p, const Vec3& n, float u, float v, const Color& c);
  Vec3 Point(const Vec3& p) const;
  Vec3 Normal(const Vec3& n) const;

  Mesh& mesh_;
  Placement place_;
};

}  // namespace engine
