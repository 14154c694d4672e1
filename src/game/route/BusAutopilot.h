#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "game/route/RoutePath.h"

namespace engine {
class VehicleController;
}

/// Drives the bus along a path and halts it on a mark, through the same driver input a player has
/// (pedals and the steering source the controller's flags select). Used by tests, benchmarks and
/// the demo to play levels without a person.
///
/// Every physics step: steering by pure pursuit of a point ahead on the path from the rear axle;
/// speed towards the lowest of the cruise speed, the speed each bend ahead allows, and the speed
/// from which the bus can still stop at the mark; then full brake from 0.3 m before the mark.
class BusAutopilot : public engine::Component {
 public:
  /// What the autopilot is doing.
  enum class State {
    kIdle,     ///< not driving; leaves the controls alone
    kDriving,  ///< following the path to the mark
    kArrived,  ///< halted on the mark, holding the brake
    kStuck,    ///< gave up (see Report); holding the brake
  };

  /// The bus's controller; when null, the scene's vehicle controller is looked up at creation.
  engine::VehicleController* car = nullptr;
  /// Cruise speed, km/h (default 30).
  float cruiseSpeed = 30.0f;
  /// Sideways acceleration allowed in bends, m/s² (default 1.5).
  float cornerAcceleration = 1.5f;
  /// Deceleration planned for slowing down and stopping, m/s² (default 1.2).
  float stopDeceleration = 1.2f;
  /// How far from the mark (along the path) the halt counts as on it, metres (default 0.75).
  float arriveTolerance = 0.75f;
  /// No progress of at least 0.5 m for this long (with control enabled) gives up, seconds (default 6).
  float stuckSeconds = 6.0f;
  /// Further than this from the path gives up, metres (default 6).
  float offPathLimit = 6.0f;

  /// Starts driving along path (world points, y ignored) to markPosition, where the bus should
  /// face markHeading (degrees about y: 0 is +z, 90 is +x). The path should arrive along the
  /// heading; beyond the mark the autopilot looks ahead along the heading.
  void Drive(const std::vector<engine::Vec3>& path, const engine::Vec3& markPosition, float markHeading);
  /// Lets go of every control and stops driving.
  void Stop();

  /// Turns car's steering towards demand (-1 full left .. 1 full right) through the steering source
  /// its flags select, as a player's hand would: the wheel, the tilt, or holding a button.
  static void SteerTo(engine::VehicleController& car, float demand);

  State GetState() const { return state_; }
  /// Distance still to go along the path to the mark, metres (negative past it).
  float RemainingDistance() const { return remaining_; }
  /// Why it gave up; empty otherwise.
  const std::string& Report() const { return report_; }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  void Steer(float demand);
  void Pedals(float throttle, float brake);
  void GiveUp(const std::string& why);

  RoutePath route_;
  float markAlong_ = 0.0f;
  engine::Vec3 mark_{};
  State state_ = State::kIdle;
  float remaining_ = 0.0f;
  std::size_t segment_ = 0;
  std::size_t rearSegment_ = 0;
  float bestRemaining_ = 0.0f;
  float sinceProgress_ = 0.0f;
  std::string report_;
};
