#include "game/hud/Speedometer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"

int Speedometer::Reading(float kmh) {
  if (!std::isfinite(kmh) || kmh < 0.5f) return 0;
  // A hair of tolerance so that exactly 2.0 (a float a rounding step above) still reads 2.
  return static_cast<int>(std::ceil(kmh - 0.001f));
}

std::string Speedometer::GearName(int gear) {
  if (gear < 0) return "R";
  if (gear == 0) return "N";
  return "D" + std::to_string(gear);
}

void Speedometer::OnLateFrame() {
  auto* car = GetEngine().FindComponent<engine::VehicleController>();
  if (car == nullptr) {
    if (speedText != nullptr) speedText->SetValue("--");
    if (gearText != nullptr) gearText->SetValue("");
    shownSpeed_ = -1;
    shownGear_ = -100;
    return;
  }
  // Texts are rewritten only when they change: the readout runs every frame.
  const int speed = Reading(car->CurrentSpeed());
  if (speedText != nullptr && speed != shownSpeed_) speedText->SetValue(std::to_string(speed));
  shownSpeed_ = speed;
  const int gear = car->Gears().Gear();
  if (gearText != nullptr && gear != shownGear_) gearText->SetValue(GearName(gear));
  shownGear_ = gear;
}
