/*
 * Drives a vehicle along a path and halts it at a mark by writing pedals and steering into the
 * car's driver input. Drive builds the route and resets the progress state; each physics step then
 * projects the bus onto that route, checks for failure or arrival, and sets steering and speed.
 * Arriving and giving up both end the driving state, after which each step holds the brake until
 * Drive or Stop is called.
 */
#include "game/route/BusAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/vehicle/SteeringInput.h"
#include "engine/vehicle/VehicleController.h"

using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
// Beyond the mark the path goes on along the heading, so the look-ahead point never runs out.
constexpr float kRunOut = 40.0f;
// From this close to the mark the brake goes fully on.
constexpr float kFullBrakeDistance = 0.3f;
// Halted: below this speed, km/h.
constexpr float kHaltedSpeed = 0.5f;
// With on-screen buttons the autopilot presses one while the wheels are this far from its wish.
constexpr float kButtonDeadBand = 0.08f;

}  // namespace

void BusAutopilot::OnCreate() {
  if (car == nullptr) car = GetEngine().FindComponent<engine::VehicleController>();
}

void BusAutopilot::Drive(const std::vector<Vec3>& path, const Vec3& markPosition, float markHeading) {
  Vec3 heading = engine::Quat::AngleAxis(markHeading, Vec3::Up()).Rotate(Vec3::Forward());
  std::vector<Vec3> points = path;
  points.push_back(markPosition);
  // Measured before the run-out point is added, so markAlong_ is the distance to the mark and not
  // to the route's end.
  RoutePath upToMark(points);
  markAlong_ = upToMark.Length();
  points.push_back(markPosition + heading * kRunOut);
  route_ = RoutePath(points);
  mark_ = markPosition;
  segment_ = rearSegment_ = 0;
  remaining_ = bestRemaining_ = markAlong_;
  sinceProgress_ = 0.0f;
  report_.clear();
  state_ = route_.Empty() ? State::kIdle : State::kDriving;
  // Comes last because GiveUp must overwrite the state and report set just above.
  if (car == nullptr) GiveUp("there is no vehicle controller");
}

void BusAutopilot::Stop() {
  state_ = State::kIdle;
  if (car != nullptr) car->Input().Release();
}

void BusAutopilot::GiveUp(const std::string& why) {
  state_ = State::kStuck;
  report_ = "BusAutopilot cannot make progress: " + why;
  engine::DebugLog::Write(report_);
  if (car != nullptr) Pedals(0.0f, 1.0f);
}

void BusAutopilot::Pedals(float throttle, float brake) {
  engine::DriverInput& in = car->Input();
  in.throttle = throttle;
  in.brake = brake;
  in.handbrake = false;
}

void BusAutopilot::Steer(float demand) {
  SteerTo(*car, demand);
}

void BusAutopilot::SteerTo(engine::VehicleController& car, float demand) {
  engine::DriverInput& in = car.Input();
  switch (car.SteeringSource()) {
    case engine::SteeringInput::Source::kWheel:
      in.wheelHeld = true;
      in.wheelPosition = demand;
      break;
    case engine::SteeringInput::Source::kTilt:
      in.tilt = engine::SteeringInput::TiltFor(demand);
      break;
    case engine::SteeringInput::Source::kButtons: {
      float now = car.SteerAngle() / std::max(car.SteerLock(), 0.01f);
      // With the wheels at 0.30 of lock and a demand of 0.50, the gap of 0.20 presses right;
      // within the dead band both buttons are released.
      in.rightButton = demand - now > kButtonDeadBand;
      in.leftButton = now - demand > kButtonDeadBand;
      break;
    }
  }
}

void BusAutopilot::OnPhysicsStep() {
  if (car == nullptr || state_ == State::kIdle) return;
  if (state_ != State::kDriving) {
    Pedals(0.0f, 1.0f);
    return;
  }
  const float dt = engine::Engine::kPhysicsStep;
  const engine::SceneObject& bus = car->Object();
  const engine::VehicleSettings& s = car->Settings();

  // Progress of the bus (its origin) and of its rear axle along the path.
  RoutePath::Projection at = route_.Project(bus.Position(), segment_, 4);
  // Carried into the next step's projection, so Drive has to zero it: an index from the old route
  // means nothing on a new one.
  segment_ = at.segment;
  remaining_ = markAlong_ - at.along;
  const Vec3 rearAxle = bus.TransformPoint({0.0f, 0.0f, s.rearAxleZ});
  RoutePath::Projection rear = route_.Project(rearAxle, rearSegment_, 4);
  rearSegment_ = rear.segment;

  const float speed = car->ForwardSpeed();
  // Tested before arrival, so a bus halted level with the mark but too far to the side gives up
  // instead of arriving.
  if (at.offset > offPathLimit) {
    char line[96];
    std::snprintf(line, sizeof line, "%.1f m off the path, %.1f m before the mark", at.offset, remaining_);
    GiveUp(line);
    return;
  }
  if (std::fabs(remaining_) <= arriveTolerance && car->CurrentSpeed() <= kHaltedSpeed) {
    state_ = State::kArrived;
    Pedals(0.0f, 1.0f);
    return;
  }
  if (remaining_ < -arriveTolerance && car->CurrentSpeed() <= kHaltedSpeed) {
    char line[64];
    std::snprintf(line, sizeof line, "halted %.1f m past the mark", -remaining_);
    GiveUp(line);
    return;
  }
  // Time without control does not count as being stuck. From a best of 20 m, the timer restarts
  // only once less than 19.5 m remain.
  if (car->ControlEnabled()) {
    if (remaining_ < bestRemaining_ - 0.5f) {
      bestRemaining_ = remaining_;
      sinceProgress_ = 0.0f;
    } else if ((sinceProgress_ += dt) > stuckSeconds) {
      char line[96];
      std::snprintf(line, sizeof line, "no progress for %.0f s, %.1f m before the mark", stuckSeconds,
                    remaining_);
      GiveUp(line);
      return;
    }
  }

  // Pure pursuit from the rear axle: the arc through a point ahead gives the road-wheel angle.
  const float lookAhead = std::clamp(5.0f + 0.8f * std::fabs(speed), 6.0f, 16.0f);
  const Vec3 target = route_.PointAt(rear.along + lookAhead);
  // Moves the origin from the bus to its rear axle, from which the arc is computed.
  const Vec3 local = bus.InverseTransformPoint(target) - Vec3{0.0f, 0.0f, s.rearAxleZ};
  const float reach = std::max(std::hypot(local.x, local.z), 1.0f);
  // A target 2 m to the right at a reach of 10 m gives 0.04, a 25 m radius; a 6 m wheelbase then
  // needs about 13.5 degrees.
  const float curvature = 2.0f * local.x / (reach * reach);
  const float wheelbase = s.frontAxleZ - s.rearAxleZ;
  const float angle = std::atan(wheelbase * curvature) * 180.0f / kPi;
  Steer(std::clamp(angle / std::max(car->SteerLock(), 0.01f), -1.0f, 1.0f));

  // Speed: cruise, bends ahead, and the stop at the mark.
  float wanted = cruiseSpeed / 3.6f;
  wanted =
      std::min(wanted, route_.CornerSpeed(at.along, at.along + 60.0f, cornerAcceleration, stopDeceleration));
  // The highest speed from which stopDeceleration still halts the bus in time: at 1 m/s² with 8 m
  // left to brake, 4 m/s.
  wanted =
      std::min(wanted, std::sqrt(2.0f * stopDeceleration * std::max(remaining_ - kFullBrakeDistance, 0.0f)));
  // Also holds past the mark, where remaining_ is negative, so an overshooting bus brakes to a
  // halt.
  if (remaining_ <= kFullBrakeDistance) {
    Pedals(0.0f, 1.0f);
    return;
  }
  const float error = wanted - speed;
  // An error of 1 m/s gives 0.55 throttle, one of -1 gives 0.4 brake; the band between coasts, so
  // the pedals do not alternate around the wanted speed.
  if (error > 0.2f) {
    Pedals(std::clamp(0.15f + 0.4f * error, 0.0f, 1.0f), 0.0f);
  } else if (error < -0.2f) {
    Pedals(0.0f, std::clamp(0.1f - 0.3f * error, 0.0f, 1.0f));
  } else {
    Pedals(0.0f, 0.0f);
  }
}
