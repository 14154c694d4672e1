#include "game/hud/SteeringControlsDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

std::string SteeringControlsDisplay::WheelPicture(float angle) {
  const float a = std::clamp(std::isfinite(angle) ? angle : 0.0f, -1.0f, 1.0f);
  const int frame = static_cast<int>(std::lround((a + 1.0f) * 0.5f * static_cast<float>(kWheelFrames - 1)));
  return "SteeringWheel" + std::to_string(frame);
}

float SteeringControlsDisplay::FrameDegrees(int frame) {
  const float t = static_cast<float>(frame) / static_cast<float>(kWheelFrames - 1);
  return (t * 2.0f - 1.0f) * kFullTurnDegrees;
}

void SteeringControlsDisplay::OnLateFrame() {
  auto* car = GetEngine().FindComponent<engine::VehicleController>();
  const bool wheelScheme = car != nullptr && car->SteeringSource() == engine::SteeringInput::Source::kWheel;
  const bool buttonScheme =
      car != nullptr && car->SteeringSource() == engine::SteeringInput::Source::kButtons;
  if (wheel != nullptr) {
    Show(&wheel->Object(), wheelScheme);
    if (wheelScheme) wheel->SetPicture(WheelPicture(car->Steering().WheelAngle()));
  }
  Show(leftButton, buttonScheme);
  Show(rightButton, buttonScheme);
}
