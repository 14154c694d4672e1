#include "game/route/ParkingAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/BusAutopilot.h"

using engine::Vec3;
using Pose = ParkingPlanner::Pose;

namespace {

constexpr float kPi = 3.14159265358979f;
// Halted: below this speed, km/h.
constexpr float kHalted = 0.3f;
// Deceleration planned for the halt at a stroke's end, m/s².
constexpr float kStopDecel = 0.7f;
// From this close to a stroke's end the brake goes fully on, metres.
constexpr float kFullBrake = 0.15f;
// The stroke runs on beyond its end along its last direction, so the look-ahead never runs out.
constexpr float kRunOut = 10.0f;
// Strokes shorter than this are not driven, metres.
constexpr float kShortestStroke = 0.5f;
// A pose on the way counts as passed when the path to it is shorter than this, metres.
constexpr float kNearEnough = 2.5f;
// Further than this from the stroke plans again, metres.
constexpr float kOffStroke = 2.0f;

float HeadingGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return std::fabs(d);
}

Vec3 Facing(float heading) {
  return engine::Quat::AngleAxis(heading, Vec3::Up()).Rotate(Vec3::Forward());
}

}  // namespace

void ParkingAutopilot::OnFirstFrame() {
  startedAt_ = GetEngine().Clock().GameTime();
  car_ = GetEngine().FindComponent<engine::VehicleController>();
  auto button = [this](const char* name) -> engine::Button* {
    engine::SceneObject* o = GetEngine().Find(name);
    return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
  };
  if (driveButton == nullptr) driveButton = button("DriveButton");
  if (reverseButton == nullptr) reverseButton = button("ReverseButton");
  if (car_ == nullptr || targets.empty()) {
    GiveUp("no bus or no target");
    return;
  }
  state_ = State::kPlanning;
}

Pose ParkingAutopilot::RearPose() const {
  const engine::SceneObject& bus = car_->Object();
  const Vec3 f = bus.Forward();
  return {bus.TransformPoint({0.0f, 0.0f, car_->Settings().rearAxleZ}), std::atan2(f.x, f.z) * 180.0f / kPi};
}

Pose ParkingAutopilot::RearOf(const Pose& centre) const {
  return {centre.position + Facing(centre.heading) * car_->Settings().rearAxleZ, centre.heading};
}

void ParkingAutopilot::GiveUp(const std::string& why) {
  state_ = State::kStuck;
  report_ = "ParkingAutopilot on \"" + Object().Name() + "\" gave up at target " + std::to_string(target_) +
            ": " + why;
  engine::DebugLog::Write(report_);
  if (car_ != nullptr) Pedals(0.0f, 1.0f);
}

void ParkingAutopilot::Pedals(float throttle, float brake) {
  engine::DriverInput& in = car_->Input();
  in.throttle = throttle;
  in.brake = brake;
  in.handbrake = false;
}

void ParkingAutopilot::OnPhysicsStep() {
  if (state_ == State::kIdle || state_ == State::kDone || state_ == State::kStuck) return;
  if (!car_->ControlEnabled()) {
    // The level has taken the controls: the bay was reached, or an obstacle failed the level.
    state_ = State::kDone;
    doneAt_ = GetEngine().Clock().GameTime();
    car_->Input().Release();
    return;
  }
  switch (state_) {
    case State::kPlanning: PlanNext(); break;
    case State::kShifting: Shift(); break;
    case State::kDriving: Drive(); break;
    case State::kSettling: Settle(); break;
    default: break;
  }
}

void ParkingAutopilot::PlanNext() {
  Pedals(0.0f, 1.0f);
  // The rest of the plan first: planning afresh after every stroke could pick another family of
  // paths each time and never settle.
  while (next_ < plan_.size() && plan_[next_].Length() < kShortestStroke) ++next_;
  if (next_ >= plan_.size()) {
    const Pose at = RearPose();
    while (target_ < targets.size()) {
      const Pose goal = RearOf(targets[target_]);
      const Vec3 d = goal.position - at.position;
      bool reached =
          std::hypot(d.x, d.z) <= positionTolerance && HeadingGap(at.heading, goal.heading) <= headingTolerance;
      // A pose on the way only has to be passed near: the plan to the next one corrects the rest.
      if (target_ < passNear && ParkingPlanner::Distance(at, goal, turningRadius) < kNearEnough)
        reached = true;
      if (!reached) break;
      ++target_;
      plans_ = 0;
    }
    if (target_ >= targets.size()) {
      GiveUp("stood on the last target but the level did not end");
      return;
    }
    if (++plans_ > replansPerTarget) {
      GiveUp("did not reach it after " + std::to_string(replansPerTarget) + " plans");
      return;
    }
    plan_ = ParkingPlanner::Plan(at, RearOf(targets[target_]), turningRadius);
    next_ = 0;
    while (next_ < plan_.size() && plan_[next_].Length() < kShortestStroke) ++next_;
    if (next_ >= plan_.size()) {
      // Only crumbs of a path are left: as near as the bus can get.
      ++target_;
      plans_ = 0;
      return;
    }
  }
  const ParkingPlanner::Stroke& stroke = plan_[next_++];
  std::vector<Vec3> points = stroke.points;
  const Vec3 travel = Facing(stroke.endHeading) * (stroke.reverse ? -kRunOut : kRunOut);
  points.push_back(points.back() + travel);
  stroke_ = RoutePath(points);
  strokeLength_ = stroke.Length();
  strokeReverse_ = stroke.reverse;
  segment_ = 0;
  bestAlong_ = 0.0f;
  sinceProgress_ = 0.0f;
  pressed_ = false;
  ++strokes_;
  const int gear = car_->Gears().Gear();
  const bool inGear = strokeReverse_ ? gear < 0 : gear > 0;
  state_ = inGear && !car_->Gears().Shifting() ? State::kDriving : State::kShifting;
}

void ParkingAutopilot::Shift() {
  Pedals(0.0f, 1.0f);
  if (car_->CurrentSpeed() > kHalted) return;
  if (!pressed_) {
    engine::Button* b = strokeReverse_ ? reverseButton : driveButton;
    if (b == nullptr || !b->Click()) {
      GiveUp(std::string("the ") + (strokeReverse_ ? "reverse" : "drive") + " button cannot be pressed");
      return;
    }
    pressed_ = true;
    ++presses_;
    return;
  }
  const int gear = car_->Gears().Gear();
  if (!car_->Gears().Shifting() && (strokeReverse_ ? gear < 0 : gear > 0)) state_ = State::kDriving;
}

void ParkingAutopilot::Drive() {
  const float dt = engine::Engine::kPhysicsStep;
  const engine::SceneObject& bus = car_->Object();
  const engine::VehicleSettings& s = car_->Settings();
  const Vec3 rear = bus.TransformPoint({0.0f, 0.0f, s.rearAxleZ});
  const RoutePath::Projection at = stroke_.Project(rear, segment_, 6);
  segment_ = at.segment;
  const float remaining = strokeLength_ - at.along;
  if (at.offset > kOffStroke) {
    // Off the line: halt and plan afresh from here.
    plan_.clear();
    state_ = State::kSettling;
    return;
  }
  if (at.along > bestAlong_ + 0.3f) {
    bestAlong_ = at.along;
    sinceProgress_ = 0.0f;
  } else if ((sinceProgress_ += dt) > stuckSeconds) {
    char line[96];
    std::snprintf(line, sizeof line, "no progress for %.0f s, %.1f m before the end of a stroke", stuckSeconds,
                  remaining);
    GiveUp(line);
    return;
  }
  if (remaining <= kFullBrake) {
    state_ = State::kSettling;
    Pedals(0.0f, 1.0f);
    return;
  }

  // Pure pursuit about the rear axle: the arc through a point ahead along the direction of travel.
  // The same arc serves reversing, with the point behind the bus.
  const float lookAhead = strokeReverse_ ? 3.0f : 3.5f;
  const Vec3 target = stroke_.PointAt(at.along + lookAhead);
  const Vec3 local = bus.InverseTransformPoint(target) - Vec3{0.0f, 0.0f, s.rearAxleZ};
  const float reach = std::max(std::hypot(local.x, local.z), 1.0f);
  const float curvature = 2.0f * local.x / (reach * reach);
  const float angle = std::atan((s.frontAxleZ - s.rearAxleZ) * curvature) * 180.0f / kPi;
  BusAutopilot::SteerTo(*car_, std::clamp(angle / std::max(car_->SteerLock(), 0.01f), -1.0f, 1.0f));

  const float speed = strokeReverse_ ? -car_->ForwardSpeed() : car_->ForwardSpeed();
  float wanted = (strokeReverse_ ? reverseSpeed : forwardSpeed) / 3.6f;
  wanted = std::min(wanted, std::sqrt(2.0f * kStopDecel * std::max(remaining - kFullBrake, 0.0f)));
  wanted = std::max(wanted, 0.4f);
  const float error = wanted - speed;
  if (error > 0.1f) {
    Pedals(std::clamp(0.12f + 0.5f * error, 0.0f, 0.8f), 0.0f);
  } else if (error < -0.1f) {
    Pedals(0.0f, std::clamp(0.1f - 0.4f * error, 0.0f, 1.0f));
  } else {
    Pedals(0.0f, 0.0f);
  }
}

void ParkingAutopilot::Settle() {
  Pedals(0.0f, 1.0f);
  BusAutopilot::SteerTo(*car_, 0.0f);
  if (car_->CurrentSpeed() <= kHalted) state_ = State::kPlanning;
}
