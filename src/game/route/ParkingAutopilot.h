#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/route/ParkingPlanner.h"
#include "game/route/RoutePath.h"

namespace engine {
class Button;
class VehicleController;
}  // namespace engine

/// Parks the player's bus without a person, for the --autoplay run and the tests, with a player's
/// own inputs only: pedals, the steering source of the bus's scheme, and the HUD's drive and
/// reverse buttons. It sits on a parking level's group, so only the active level's runs.
///
/// It passes its target poses in turn (the level's approach and, last, the bay). To each it plans
/// the shortest Reeds–Shepp path (ParkingPlanner) from where the bus stands and drives its strokes
/// in turn (forward or in reverse, halting at each end and changing gear with the buttons), then
/// plans again from where it stands until the bus is on the target. It stops when the level takes the
/// controls away (the bay reached, or an obstacle failing the level).
///
/// Its states:
///  - idle:      before the first frame, or not configured;
///  - planning:  halted; the next stroke is planned in this step;
///  - shifting:  halted with the brake on; the gear button was pressed and the gear is engaging;
///  - driving:   following a stroke;
///  - settling:  braking to a halt at the end of a stroke;
///  - done:      the level took the controls (see DrivingSeconds);
///  - stuck:     gave up (see Report); holding the brake.
class ParkingAutopilot : public engine::Component {
 public:
  enum class State { kIdle, kPlanning, kShifting, kDriving, kSettling, kDone, kStuck };

  /// Poses of the bus's centre to pass in turn (degrees about y: 0 is +z, 90 is +x).
  std::vector<ParkingPlanner::Pose> targets;
  /// Radius of the planned turns, metres (default 12; the bus can turn in about 8).
  float turningRadius = 12.0f;
  /// Speeds, km/h (defaults 8 forward, 5 in reverse).
  float forwardSpeed = 8.0f;
  float reverseSpeed = 5.0f;
  /// A target counts as reached this close, metres and degrees (defaults 0.5, 6).
  float positionTolerance = 0.5f;
  float headingTolerance = 6.0f;
  /// The first passNear targets only have to be passed near (the path to them shorter than 2.5 m):
  /// poses on the way, such as the gates of a slalom (default 0).
  std::size_t passNear = 0;
  /// Plans allowed per target before giving up (default 8).
  int replansPerTarget = 8;
  /// No progress of at least 0.3 m for this long gives up, seconds (default 8).
  float stuckSeconds = 8.0f;
  /// The HUD's drive and reverse buttons; looked up by the names "DriveButton" and
  /// "ReverseButton" at the first frame when null.
  engine::Button* driveButton = nullptr;
  engine::Button* reverseButton = nullptr;

  State GetState() const { return state_; }
  /// Game seconds from the first frame until the level took the controls (0 until then).
  double DrivingSeconds() const { return doneAt_ - startedAt_; }
  /// Strokes driven and gear-button presses made.
  int Strokes() const { return strokes_; }
  int GearPresses() const { return presses_; }
  const std::string& Report() const { return report_; }

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  ParkingPlanner::Pose RearPose() const;
  ParkingPlanner::Pose RearOf(const ParkingPlanner::Pose& centre) const;
  void PlanNext();
  void Shift();
  void Drive();
  void Settle();
  void Pedals(float throttle, float brake);
  void GiveUp(const std::string& why);

  engine::VehicleController* car_ = nullptr;
  State state_ = State::kIdle;
  std::size_t target_ = 0;
  int plans_ = 0;
  std::vector<ParkingPlanner::Stroke> plan_;
  std::size_t next_ = 0;
  bool strokeReverse_ = false;
  RoutePath stroke_;
  float strokeLength_ = 0.0f;
  std::size_t segment_ = 0;
  float bestAlong_ = 0.0f;
  float sinceProgress_ = 0.0f;
  bool pressed_ = false;
  int strokes_ = 0;
  int presses_ = 0;
  double startedAt_ = 0.0;
  double doneAt_ = 0.0;
  std::string report_;
};
