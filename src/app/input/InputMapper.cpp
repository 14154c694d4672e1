/*
 * Collects device events between frames and turns them into one InputState in Step. Key, button,
 * stick and pointer levels persist until another event changes them, while one-shot actions and
 * press positions queue up and are emptied by Step. Presses are matched to clickables only there,
 * since that is when the layout is supplied.
 */
#include "app/input/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "app/render/UiLayout.h"

namespace app {

void InputMapper::OnKey(InputKey key, bool down, bool repeat) {
  const auto index = static_cast<std::size_t>(key);
  if (index >= held_.size()) return;
  // Only a change from up to down queues an action; an auto-repeat or a second down event updates
  // the held state alone.
  const bool pressed = down && !held_[index] && !repeat;
  held_[index] = down;
  if (!pressed) return;
  switch (key) {
    case InputKey::kThrottle:
      pending_.focusUp = true;
      break;
    case InputKey::kBrake:
      pending_.focusDown = true;
      break;
    case InputKey::kLeft:
      pending_.focusLeft = true;
      break;
    case InputKey::kRight:
      pending_.focusRight = true;
      break;
    case InputKey::kBack:
      // Both flags are set as the scene isn't known here; MenuFocus::Step acts on back only when
      // its arrows argument is true.
      pending_.pause = true;
      pending_.back = true;
      break;
    // Shift is read at the moment Tab goes down, so it has to be pressed first to move backwards.
    case InputKey::kTab:
      (held_[static_cast<std::size_t>(InputKey::kShift)] ? pending_.focusPrev : pending_.focusNext) = true;
      break;
    case InputKey::kEnter:
      pending_.press = true;
      break;
    case InputKey::kEngine:
      pending_.engineToggle = true;
      break;
    case InputKey::kReset:
      pending_.reset = true;
      break;
    case InputKey::kGear1:
      pending_.gearDrive = true;
      break;
    case InputKey::kGear2:
      pending_.gearReverse = true;
      break;
    case InputKey::kGearToggle:
      pending_.gearToggle = true;
      break;
    case InputKey::kHorn:
      pending_.horn = true;
      break;
    case InputKey::kMirror:
      pending_.mirror = true;
      break;
    case InputKey::kPause:
      pending_.pause = true;
      break;
    case InputKey::kHelp:
      pending_.help = true;
      break;
    case InputKey::kFrameTime:
      pending_.frameTime = true;
      break;
    case InputKey::kFullscreen:
      pending_.fullscreen = true;
      break;
    default:
      break;
  }
}

void InputMapper::OnPadSteer(float value) {
  padSteer_ = std::clamp(value, -1.0f, 1.0f);
}
void InputMapper::OnPadThrottle(float value) {
  padThrottle_ = std::clamp(value, 0.0f, 1.0f);
}
void InputMapper::OnPadBrake(float value) {
  padBrake_ = std::clamp(value, 0.0f, 1.0f);
}

void InputMapper::OnPadButton(PadButton button, bool down) {
  const auto index = static_cast<std::size_t>(button);
  if (index >= padHeld_.size()) return;
  const bool pressed = down && !padHeld_[index];
  padHeld_[index] = down;
  if (!pressed) return;
  switch (button) {
    case PadButton::kSouth:
      // Queued once per press, while the held state of the same button drives the handbrake in
      // Step.
      pending_.press = true;
      break;
    case PadButton::kEast:
      pending_.horn = true;
      pending_.back = true;
      break;
    case PadButton::kDpadUp:
      pending_.focusUp = true;
      break;
    case PadButton::kDpadDown:
      pending_.focusDown = true;
      break;
    case PadButton::kDpadLeft:
      pending_.focusLeft = true;
      break;
    case PadButton::kDpadRight:
      pending_.focusRight = true;
      break;
    case PadButton::kWest:
      pending_.engineToggle = true;
      break;
    case PadButton::kNorth:
      pending_.reset = true;
      break;
    case PadButton::kLeftShoulder:
      pending_.gearReverse = true;
      break;
    case PadButton::kRightShoulder:
      pending_.gearDrive = true;
      break;
    case PadButton::kBack:
      pending_.mirror = true;
      break;
    case PadButton::kStart:
      pending_.pause = true;
      break;
    default:
      break;
  }
}

void InputMapper::OnPointerMove(float x, float y) {
  pointerX_ = x;
  pointerY_ = y;
}

void InputMapper::OnPointerDown(float x, float y) {
  OnPointerMove(x, y);
  pointerDown_ = true;
  // Queued with its own position, so a press released before the next Step still counts as a
  // click.
  presses_.emplace_back(x, y);
}

void InputMapper::OnPointerUp(float x, float y) {
  OnPointerMove(x, y);
  pointerDown_ = false;
}

void InputMapper::OnTap(float x, float y) {
  // The pointer position and pointerDown_ stay as they were, so a tap can't start a wheel drag in
  // DeskControls.
  presses_.emplace_back(x, y);
}

void InputMapper::OnQuit() {
  pending_.quit = true;
}

InputState InputMapper::Step(float /*dt*/, const std::vector<Clickable>& clickables, float width, float height,
                             float uiScale) {
  auto held = [this](InputKey k) { return held_[static_cast<std::size_t>(k)]; };
  // The vehicle eases the keys in and shapes the stick (engine::SteeringInput); here they are raw.
  const float keys = (held(InputKey::kRight) ? 1.0f : 0.0f) - (held(InputKey::kLeft) ? 1.0f : 0.0f);
  InputState s;
  const float deflection = std::abs(padSteer_);
  // A deflected stick replaces the keys. At -0.575 the travel past the dead zone is 0.425 of 0.85,
  // and copysign restores the direction, giving -0.5.
  if (deflection > kStickDeadZone) {
    // Past the dead zone the stick's travel is rescaled, so steering starts from nothing.
    s.steer = std::copysign((deflection - kStickDeadZone) / (1.0f - kStickDeadZone), padSteer_);
    s.steerAnalog = true;
  } else {
    s.steer = keys;
  }
  // The stronger of key and trigger wins, so using both can't exceed 1.
  s.throttle = std::max(held(InputKey::kThrottle) ? 1.0f : 0.0f, padThrottle_);
  s.brake = std::max(held(InputKey::kBrake) ? 1.0f : 0.0f, padBrake_);
  s.handbrake = held(InputKey::kHandbrake) || padHeld_[static_cast<std::size_t>(PadButton::kSouth)];
  s.actions = pending_;
  s.pointerX = pointerX_;
  s.pointerY = pointerY_;
  s.pointerDown = pointerDown_;
  for (const auto& [x, y] : presses_) {
    // A press that hits nothing adds no id, and two presses on the same rect add its id twice.
    if (auto id = UiLayout::HitTest(clickables, x, y, width, height, uiScale)) s.clicked.push_back(*id);
  }
  // Cleared only after being copied and resolved above; held keys, pad values and the pointer
  // carry over to the next frame.
  pending_ = {};
  presses_.clear();
  return s;
}

}  // namespace app
