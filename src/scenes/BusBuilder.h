#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {
class Scene;
class SceneObject;
struct Material;
}  // namespace engine

/// Lays out one drivable bus, as every scene with a bus has it: a 12 t rigid body with the vehicle
/// controller and its engine sound, tagged "Player" and inactive as laid out (the scene's
/// BusSelector shows the chosen one).
///
/// Children, in order: "Player Sensor" (trigger, the first child), "Body" (the solid hull, carrying
/// the drawn body: its first shape renderer has the paint material, which every painted panel
/// shares), "CrashSensor" (trigger), "Ray" (parking-ray marker 0.3 m behind the rear bumper), the
/// four drawn wheels (tyre, rim with spokes, hub; they turn and steer as the vehicle controller poses
/// them), on the coach the two wheels of the extra rear axle (spun by ExtraRearWheelsRotator), and
/// last "ContactShadow", the soft patch under the bus drawn at the medium quality.
///
/// The body is generated from the engine's shapes: rounded corners and roof edges, windscreen and
/// side windows, doors on the left (-x) side, mirrors, head, indicator and tail lights, bumpers, the
/// destination display over the windscreen, wheel arches.
class BusBuilder {
 public:
  /// Which body is drawn.
  enum class Model {
    kCityBus,       ///< low single-decker, two doors, two axles
    kCoach,         ///< long high-floor coach, luggage bays, three axles
    kDoubleDecker,  ///< two decks of windows, two doors, two axles
  };

  struct Look {
    std::string name = "Bus";
    /// Body colour when no body material is given.
    engine::Color paint = engine::Color::Rgb(230, 170, 30);
    /// Hull length, metres (default 12); the axles stay where the vehicle settings put them.
    float length = 12.0f;
    Model model = Model::kCityBus;
    /// The shared paint material of the body (the garage repaints it); null makes one from paint.
    std::shared_ptr<engine::Material> body;
  };

  static engine::SceneObject& Build(engine::Scene& scene, const Look& look);
  /// The same bus for show (the garage's turntable): "Body" with the drawn body in the showroom's
  /// glass, then the wheels and the contact shadow, with no physics, controllers or sound. Active, untagged,
  /// at the scene's origin.
  static engine::SceneObject& BuildShowModel(engine::Scene& scene, const Look& look);
};
