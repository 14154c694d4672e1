/*
 * Keeps a list of the fingers now touching and turns it into driver input. Down, Move and Up only
 * keep the list current; Drive gives each new finger its role, once, and then writes what all of
 * them hold. A role lasts until the finger lifts, even if it slides off its control.
 */
#include "app/input/TouchControls.h"

#include <algorithm>

#include "app/input/DeskControls.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "game/hud/TouchPedals.h"

namespace app {

TouchControls::Finger* TouchControls::Find(std::int64_t finger) {
  for (Finger& f : fingers_)
    if (f.id == finger) return &f;
  return nullptr;
}

TouchControls::Role TouchControls::RoleOf(std::int64_t finger) const {
  for (const Finger& f : fingers_)
    if (f.id == finger) return f.role;
  return Role::kNone;
}

void TouchControls::Down(std::int64_t finger, float x, float y) {
  // A finger id seen down twice (an up lost on the way) starts afresh.
  Up(finger);
  fingers_.push_back({finger, x, y, x, Role::kNew});
}

// The starting x is left alone, since Drive measures the wheel's turn from it. An unknown id is
// ignored.
void TouchControls::Move(std::int64_t finger, float x, float y) {
  if (Finger* f = Find(finger)) {
    f->x = x;
    f->y = y;
  }
}

void TouchControls::Up(std::int64_t finger) {
  std::erase_if(fingers_, [finger](const Finger& f) { return f.id == finger; });
}

void TouchControls::Drive(const ControlAt& controlAt, float windowWidth, engine::DriverInput& out) {
  // A finger already on the wheel counts before new ones are looked at, so a later finger on open
  // view gets kNone. It keeps that role even if the wheel finger lifts first.
  bool wheelTaken =
      std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.role == Role::kWheel; });
  for (Finger& f : fingers_) {
    if (f.role != Role::kNew) continue;
    // Without a lookup function every place counts as open view.
    const std::string name = controlAt ? controlAt(f.x, f.y) : std::string();
    if (name == TouchPedals::kAcceleratorName) {
      f.role = Role::kAccelerator;
    } else if (name == TouchPedals::kBrakeName) {
      f.role = Role::kBrake;
    } else if (name == SteeringControlsDisplay::kLeftButtonName) {
      f.role = Role::kSteerLeft;
    } else if (name == SteeringControlsDisplay::kRightButtonName) {
      f.role = Role::kSteerRight;
    } else if (name.empty() && !wheelTaken) {
      f.role = Role::kWheel;
      wheelTaken = true;
    } else {
      f.role = Role::kNone;
    }
  }
  for (const Finger& f : fingers_) {
    switch (f.role) {
      case Role::kAccelerator:
        out.throttle = 1.0f;
        break;
      case Role::kBrake:
        out.brake = 1.0f;
        break;
      case Role::kSteerLeft:
        out.leftButton = true;
        break;
      case Role::kSteerRight:
        out.rightButton = true;
        break;
      case Role::kWheel:
        out.wheelHeld = true;
        // Dragging half the span to the right gives 0.5, and beyond the full span the value stays
        // at 1. A window without width gives 0 instead of a division by zero.
        out.wheelPosition =
            windowWidth > 0.0f
                ? std::clamp((f.x - f.startX) / (DeskControls::kWheelDragSpan * windowWidth), -1.0f, 1.0f)
                : 0.0f;
        break;
      case Role::kNew:
      case Role::kNone:
        break;
    }
  }
}

}  // namespace app
