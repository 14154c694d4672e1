#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

/// Shows the on-screen steering control of the scheme the running bus listens to: the steering
/// wheel for the wheel scheme (its picture turned as the bus's wheel is), the left and right
/// buttons for the buttons scheme, neither for tilt. The wheel's picture is one of kWheelFrames
/// named "SteeringWheel0".."SteeringWheel<kWheelFrames - 1>", the middle one upright. Checked every
/// late frame against the active vehicle controller; with none, both controls are hidden.
class SteeringControlsDisplay : public engine::Component {
 public:
  /// The wheel (its image carries the picture) and the two buttons' objects; null ones are skipped.
  engine::Image* wheel = nullptr;
  engine::SceneObject* leftButton = nullptr;
  engine::SceneObject* rightButton = nullptr;

  /// Names of the two buttons' objects; the desktop steers while the pointer holds them.
  static constexpr const char* kLeftButtonName = "SteerLeftButton";
  static constexpr const char* kRightButtonName = "SteerRightButton";
  /// Pictures of the wheel from full left to full right.
  static constexpr int kWheelFrames = 25;
  /// Turn of the wheel's picture at full lock, degrees either way.
  static constexpr float kFullTurnDegrees = 180.0f;

  /// The picture for a wheel angle -1 (full left) .. 1 (full right); beyond is clamped.
  static std::string WheelPicture(float angle);
  /// The frame (0..kWheelFrames - 1) WheelPicture names for the angle.
  static int WheelFrame(float angle);
  /// The picture of frame (0..kWheelFrames - 1).
  static std::string FramePicture(int frame);
  /// The turn drawn on picture frame (0..kWheelFrames - 1), degrees, positive clockwise.
  static float FrameDegrees(int frame);

 protected:
  void OnLateFrame() override;

 private:
  // The picture last set on the wheel, and its frame: the name is made again only for a new frame.
  int shownFrame_ = -1;
  std::string shownPicture_;
};
