/*
 * Polls the scene's vehicle controller each late frame and turns its steering source into which
 * controls are visible. For the wheel scheme, the angle becomes a frame number and then a picture
 * name, which is cached to spare needless updates.
 */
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

int SteeringControlsDisplay::WheelFrame(float angle) {
  // The finite check comes first because clamp lets NaN through and rounding it gives no usable
  // frame; infinities also read as centred, not as full lock.
  const float a = std::clamp(std::isfinite(angle) ? angle : 0.0f, -1.0f, 1.0f);
  // Maps -1..1 onto frames 0..24: -1 gives 0, 0 gives the upright 12, and 0.5 gives 0.75 * 24 =
  // 18.
  return static_cast<int>(std::lround((a + 1.0f) * 0.5f * static_cast<float>(kWheelFrames - 1)));
}

std::string SteeringControlsDisplay::FramePicture(int frame) {
  return "SteeringWheel" + std::to_string(frame);
}

std::string SteeringControlsDisplay::WheelPicture(float angle) {
  return FramePicture(WheelFrame(angle));
}

float SteeringControlsDisplay::FrameDegrees(int frame) {
  const float t = static_cast<float>(frame) / static_cast<float>(kWheelFrames - 1);
  // Reverses WheelFrame's mapping: frame 18 gives t = 0.75, so 0.5 * 180 = 90 degrees, and frame
  // 12 gives 0.
  return (t * 2.0f - 1.0f) * kFullTurnDegrees;
}

void SteeringControlsDisplay::OnLateFrame() {
  auto* car = GetEngine().FindComponent<engine::VehicleController>();
  const bool wheelScheme = car != nullptr && car->SteeringSource() == engine::SteeringInput::Source::kWheel;
  const bool buttonScheme =
      car != nullptr && car->SteeringSource() == engine::SteeringInput::Source::kButtons;
  if (wheel != nullptr) {
    Show(&wheel->Object(), wheelScheme);
    if (wheelScheme) {
      // Set again only when the frame changed (or something else set another picture meanwhile).
      const int frame = WheelFrame(car->Steering().WheelAngle());
      if (frame != shownFrame_ || wheel->Picture() != shownPicture_) {
        shownPicture_ = FramePicture(frame);
        shownFrame_ = frame;
        wheel->SetPicture(shownPicture_);
      }
    }
  }
  Show(leftButton, buttonScheme);
  Show(rightButton, buttonScheme);
}
