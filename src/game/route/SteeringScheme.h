#pragma once

namespace engine {
class VehicleController;
}
namespace platform {
class PreferenceStore;
}

/// The stored control scheme ("SteeringWheel", "Tilt", "Buttons") as the vehicle controller's
/// steering flags. The level controllers all apply it the same way at their set-up.
class SteeringScheme {
 public:
  /// In this order: "SteeringWheel" = 1 sets wheel on, tilt off; "Tilt" = 1 sets wheel off, tilt on;
  /// "Buttons" = 1 sets both off. A key that is not 1 changes nothing, so a level started without
  /// the menu (all keys absent) keeps the flags the scene configured.
  static void ApplyStored(platform::PreferenceStore& store, engine::VehicleController& car);
};
