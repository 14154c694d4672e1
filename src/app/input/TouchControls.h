#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/vehicle/DriverInput.h"

namespace app {

/// Several fingers on the driving HUD at once, as a phone is played: each finger keeps, for as long
/// as it touches, the control it came down on. On a pedal (TouchPedals) it presses that pedal; on a
/// steering button it steers that way; on open view (no button) the first such finger takes the
/// wheel and turns it by dragging sideways, as the pointer does; on any other button it was a tap,
/// which the input mapper has already turned into a click. So one finger can hold the accelerator
/// while another turns the wheel or holds a steering button.
///
/// Fed from SDL's finger events (ids are SDL's finger ids) in window pixels from the top-left.
class TouchControls {
 public:
  /// Names the button under a window point ("" for none), as the last frame drew them.
  using ControlAt = std::function<std::string(float x, float y)>;

  /// What a finger is doing.
  enum class Role {
    kNew,          ///< came down since the last Drive; resolved there
    kAccelerator,  ///< holds the accelerator pedal
    kBrake,        ///< holds the brake pedal
    kSteerLeft,    ///< holds the left steering button
    kSteerRight,   ///< holds the right steering button
    kWheel,        ///< drags the on-screen wheel
    kNone,         ///< a tap on another button, or a second finger on open view: holds nothing
  };

  void Down(std::int64_t finger, float x, float y);
  void Move(std::int64_t finger, float x, float y);
  void Up(std::int64_t finger);
  /// Every finger lifted (the app went to the background, the scene changed).
  void Clear() { fingers_.clear(); }

  /// Adds what the fingers hold to out, on top of what the keys, pad and pointer wrote: a held
  /// pedal reads 1, a held steering button its flag, the wheel finger wheelHeld and wheelPosition
  /// (a drag of kWheelDragSpan of windowWidth turns it fully, as DeskControls does).
  void Drive(const ControlAt& controlAt, float windowWidth, engine::DriverInput& out);

  int Fingers() const { return static_cast<int>(fingers_.size()); }
  /// The role of a finger now touching; kNone for an unknown id.
  Role RoleOf(std::int64_t finger) const;

 private:
  struct Finger {
    std::int64_t id = 0;
    float x = 0.0f, y = 0.0f, startX = 0.0f;
    Role role = Role::kNew;
  };
  Finger* Find(std::int64_t finger);
  std::vector<Finger> fingers_;
};

}  // namespace app
