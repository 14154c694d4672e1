#pragma once

namespace engine {
class Engine;
class VehicleController;
}  // namespace engine
class RoadNetwork;

/// What the reset control does to the player's bus. On the road, upright and free, it lifts the bus
/// 3 units where it stands (VehicleController::ResetVehicle). Off the road, upside down or stuck,
/// it puts the bus upright on the nearest point of the scene's RoadNetwork, facing along the road
/// the way nearer to its old heading (or, where the network knows the level's route, the way the
/// route runs there), at rest. Without a RoadNetwork in the scene it always lifts.
/// Either way the controller counts it as a reset, so the landing is no crash (CrashManager).
class BusRescue {
 public:
  /// The bus's up axis is further than this from vertical: it lies on its side or roof, degrees.
  static constexpr float kUpsideDownDegrees = 60.0f;
  /// Height above the road the rescued bus is set down from, metres.
  static constexpr float kSetDownHeight = 0.3f;

  /// The reset control's effect (see above).
  static void Reset(engine::Engine& engine, engine::VehicleController& car);
  /// Whether the bus needs more than the lift: off the road, upside down or stuck.
  static bool NeedsRescue(const engine::VehicleController& car, const RoadNetwork& roads);
  /// Puts the bus on the nearest road point (nothing without road pieces).
  static void Rescue(engine::VehicleController& car, const RoadNetwork& roads);
};
