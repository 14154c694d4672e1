#pragma once

#include "engine/core/Component.h"

namespace engine {

class VehicleController;

/// The dashboard gear button of a vehicle: the way drive and reverse are chosen. A change puts the
/// gearbox in semi-automatic mode, plays "GearShift" on the vehicle's audio source, and engages the
/// gear after the vehicle's gear-shift delay.
class GearButton : public Component {
 public:
  /// The vehicle; when null, the scene's vehicle controller is looked up at creation.
  VehicleController* controller = nullptr;

  /// direction 0: first gear forward; 1: reverse. Any other value writes a debug log line and
  /// changes nothing, as does a button without a vehicle.
  void ChangeGear(int direction);

 protected:
  void OnCreate() override;
};

}  // namespace engine
