#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

/// The driving HUD's speed and gear readout, for every scene with a drivable bus: the speed in
/// km/h as the bus's vehicle controller reports it, and the gear ("R", "N", "1".."6"). Updated
/// every late frame from the scene's active vehicle controller; with none it shows "--".
class Speedometer : public engine::Component {
 public:
  /// The number ("23") and the gear ("D3"); null ones are skipped.
  engine::Text* speedText = nullptr;
  engine::Text* gearText = nullptr;

  /// The whole number shown for a speed in km/h. It never reads lower than the speed (a reading of
  /// 2 means 2 km/h or less, the halt rule), except that a standing bus settling on its springs
  /// (under 0.5 km/h) reads 0.
  static int Reading(float kmh);
  /// The gear as the readout writes it: "R" for reverse, "N" for neutral, "D1".."D6" forward.
  static std::string GearName(int gear);

 protected:
  void OnLateFrame() override;

 private:
  int shownSpeed_ = -1;
  int shownGear_ = -100;
};
