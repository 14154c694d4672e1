#pragma once

#include <memory>
#include <vector>

#include "scenes/BusBuilder.h"

namespace engine {
class SceneObject;
struct Material;
}  // namespace engine

/// The drawn parts of a bus, generated from boxes and cylinders in the bus's own frame (metres; y up,
/// front towards +z, doors on the -x side; the hull is 2.5 m wide and stands on its wheels with the
/// skirt 0.35 m above the road).
class BusBodyShapes {
 public:
  /// Adds the body of model to body (the hull object); every painted panel uses paint. axles are the
  /// z positions of the axles, for the wheel arches. Returns the height of the roof, metres.
  static float AddBody(engine::SceneObject& body, BusBuilder::Model model, float length,
                       const std::vector<float>& axles, const std::shared_ptr<engine::Material>& paint);
  /// Swaps the glass of a body built by AddBody (side windows, windscreen, door leaves) for the
  /// showroom's, which shows the garage's lamps and hall in it; the street's glass is dark with the
  /// open sky, the hall's would read as black panels.
  static void GlazeForShowroom(engine::SceneObject& body);
  /// Adds a wheel's tyre, rim with spokes and hub under wheel (whose local x is the axle), sized for
  /// radius metres.
  static void AddWheel(engine::SceneObject& wheel, float radius);
};
