/*
 * Drives a vehicle from the driver's input, one physics step at a time. Each step first makes sure
 * the wheels sit on the current Bullet body, then reads the controls, steps the gearbox, derives
 * engine speed from the road wheels, and sends steering, drive and brake forces to the chassis.
 * The chassis reports back through a callback that refreshes currentSpeed_, which the next step
 * uses for the steering lock, the speed limit and the stuck timer. Late in the frame the wheel
 * objects are posed from the suspension.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/RaycastChassis.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
// Above this brake input the throttle is cut: the brake always wins.
constexpr float kBrakeCutsThrottle = 0.05f;

// Factors applied on top of the settings; 1 leaves a setting as it is.
struct Preset {
  float grip = 1.0f;
  float torque = 1.0f;
  float steerSpeed = 1.0f;
};

Preset PresetOf(VehicleController::DrivingBehaviour b) {
  if (b == VehicleController::DrivingBehaviour::kArcade) return {1.3f, 1.3f, 1.6f};
  return {};
}

float MoveTowards(float current, float target, float step) {
  if (std::fabs(target - current) <= step) return target;
  return current + (target > current ? step : -step);
}

}  // namespace

VehicleController::VehicleController(VehicleSettings settings)
    : settings_(settings), brakeStrength_(settings.brakeStrength) {}

VehicleController::~VehicleController() = default;

void VehicleController::OnCreate() {
  body_ = Object().GetComponent<RigidBody>();
  DefineOperation("StopEngine", [this] { StopEngine(); });
  DefineOperation("StartEngine", [this] { StartEngine(); });
  DefineOperation("ResetVehicle", [this] { ResetVehicle(); });
}

// Destroying the chassis takes its action out of the physics world; EnsureWheels builds a new one
// at a later physics step.
void VehicleController::OnDeactivate() {
  wheels_.reset();
}

DriverInput& VehicleController::Input() {
  if (DriverInput* shared = GetEngine().Service<DriverInput>()) return *shared;
  return ownInput_;
}

void VehicleController::SetBehaviour(DrivingBehaviour behaviour) {
  behaviour_ = behaviour;
  if (wheels_) wheels_->SetFrictionSlip(settings_.frictionSlip * PresetOf(behaviour_).grip);
}

SteeringInput::Source VehicleController::SteeringSource() const {
  if (steeringWheelInput_) return SteeringInput::Source::kWheel;
  if (tiltInput_) return SteeringInput::Source::kTilt;
  return SteeringInput::Source::kButtons;
}

// Acts only on a running engine, so a call during the starting sequence is ignored and the
// sequence still ends in kRunning.
void VehicleController::StopEngine() {
  if (engineState_ != EngineState::kRunning) return;
  engineState_ = EngineState::kOff;
}

void VehicleController::StartEngine() {
  if (EngineStarting()) return;
  engineState_ = EngineState::kCranking;
  PlaySound("EngineStart");
  StartSequence(StartingSequence());
}

// Cranking lasts one second and catching another, so drive is available two seconds after
// StartEngine at the earliest.
TimedSequence VehicleController::StartingSequence() {
  co_await WaitSeconds{1.0};
  engineState_ = EngineState::kCatching;
  co_await WaitSeconds{1.0};
  engineState_ = EngineState::kRunning;
}

// Lifts the vehicle 3 units and stops its motion so it drops from rest. Rotation, steering and
// engine state are kept, whereas PlaceAt also centres the steering.
void VehicleController::ResetVehicle() {
  SceneObject& o = Object();
  o.SetPosition(o.Position() + Vec3{0.0f, 3.0f, 0.0f});
  if (body_ != nullptr) {
    body_->SetVelocity({});
    body_->SetAngularVelocity({});
  }
  resetAt_ = GetEngine().Clock().GameTime();
  stuckSeconds_ = 0.0f;
}

void VehicleController::PlaceAt(const Vec3& position, const Quat& rotation) {
  Object().SetPositionAndRotation(position, rotation);
  if (body_ != nullptr) {
    body_->SetVelocity({});
    body_->SetAngularVelocity({});
  }
  steerAngle_ = 0.0f;
  steering_.Reset();
  resetAt_ = GetEngine().Clock().GameTime();
  stuckSeconds_ = 0.0f;
}

// A negative resetAt_ yields a huge span, so a test for a recent reset fails.
double VehicleController::SecondsSinceReset() const {
  return resetAt_ < 0.0 ? 1e12 : GetEngine().Clock().GameTime() - resetAt_;
}

void VehicleController::PlaySound(const char* clip) {
  if (auto* audio = Object().GetComponent<AudioSource>()) audio->PlayOneShot(clip);
}

// At steerHalfLockSpeed the lock is half of maxSteerAngle; at twice that speed it is 1 / (1 + 4),
// a fifth.
float VehicleController::SteerLock() const {
  float ratio = currentSpeed_ / settings_.steerHalfLockSpeed;
  return settings_.maxSteerAngle / (1.0f + ratio * ratio);
}

// Returns a share of SteerLock, since the demand is multiplied by that lock later. With a
// wheelbase of 6, an allowed 2 m/s² and 10 m/s, the budget is atan(0.12), about 6.8 degrees;
// against a lock of 20 that gives 0.34. The early return also keeps v * v away from zero.
float VehicleController::KeySteerLimit() const {
  const float v = currentSpeed_ / 3.6f;
  if (v < 1.0f) return 1.0f;
  const float wheelbase = settings_.frontAxleZ - settings_.rearAxleZ;
  // Bicycle model: sideways acceleration v² · tan(angle) / wheelbase.
  const float budget = std::atan(wheelbase * settings_.keySteerLateralAccel / (v * v)) * 180.0f / kPi;
  return std::clamp(budget / std::max(SteerLock(), 0.01f), 0.0f, 1.0f);
}

float VehicleController::ForwardSpeed() const {
  return body_ != nullptr ? Vec3::Dot(body_->Velocity(), Object().Forward()) : 0.0f;
}

bool VehicleController::WheelsInWorld() const {
  return wheels_ != nullptr && wheels_->Valid();
}

int VehicleController::WheelsOnGround() const {
  return WheelsInWorld() ? wheels_->WheelsOnGround() : 0;
}

void VehicleController::EnsureWheels() {
  if (body_ == nullptr) {
    if (!missingBodyLogged_) {
      DebugLog::Write("VehicleController on \"" + Object().Name() + "\" has no RigidBody on its object");
      missingBodyLogged_ = true;
    }
    return;
  }
  PhysicsWorld& world = Object().GetScene().Physics();
  world.Sync();  // a body that has just arrived is built here
  // The chassis is tied to one Bullet body, so a replaced body needs a new chassis. This
  // comparison must follow Sync, which may change what Native() returns.
  if (wheels_ && wheels_->Chassis() != body_->Native()) wheels_.reset();
  if (!wheels_ && body_->Native() != nullptr) {
    wheels_ = std::make_unique<RaycastChassis>(world.Native(), *body_, settings_, body_->CenterOfMass(),
                                               [this] { currentSpeed_ = body_->Velocity().Length() * 3.6f; });
    // A new chassis starts with the unscaled slip from the settings, so the behaviour's grip has
    // to be applied again after each build.
    wheels_->SetFrictionSlip(settings_.frictionSlip * PresetOf(behaviour_).grip);
  }
}

// Interpolates the curve at rpm_: with idle at 700, 900 rpm lies halfway to 1100 and gives a share
// of 0.85. Returning zero from maxRpm upwards acts as the governor.
float VehicleController::EngineTorque(float throttle) const {
  if (!EngineRunning() || rpm_ >= settings_.maxRpm) return 0.0f;
  // Diesel torque curve: 70 % at idle, flat from 1100 to 1700 rpm, 75 % at the governed speed.
  struct Point {
    float rpm, share;
  };
  const Point curve[] = {
      {settings_.idleRpm, 0.7f}, {1100.0f, 1.0f}, {1700.0f, 1.0f}, {settings_.maxRpm, 0.75f}};
  float share = curve[0].share;
  for (std::size_t i = 1; i < std::size(curve); ++i) {
    if (rpm_ <= curve[i].rpm) {
      float span = std::max(curve[i].rpm - curve[i - 1].rpm, 1.0f);
      float t = std::clamp((rpm_ - curve[i - 1].rpm) / span, 0.0f, 1.0f);
      share = curve[i - 1].share + (curve[i].share - curve[i - 1].share) * t;
      break;
    }
    share = curve[i].share;
  }
  return settings_.peakTorque * PresetOf(behaviour_).torque * share * throttle;
}

void VehicleController::OnPhysicsStep() {
  const float dt = Engine::kPhysicsStep;
  EnsureWheels();
  if (body_ == nullptr) return;
  const Vec3 velocity = body_->Velocity();
  // Without a chassis its callback cannot refresh currentSpeed_, so it is set here.
  if (!WheelsInWorld()) {
    currentSpeed_ = velocity.Length() * 3.6f;
    return;
  }

  const VehicleSettings& s = settings_;
  const Preset preset = PresetOf(behaviour_);
  float throttle = 0.0f;
  float brake = 0.0f;
  bool handbrake = false;
  // Without a driver this demand reproduces the present angle, so the front wheels stay turned as
  // they were.
  float steerDemand = steerAngle_ / std::max(SteerLock(), 0.01f);
  if (controlEnabled_) {
    const DriverInput& in = Input();
    throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    brake = std::clamp(in.brake, 0.0f, 1.0f);
    handbrake = in.handbrake;
    steerDemand = steering_.Update(in, SteeringSource(), dt, KeySteerLimit());
    // Uses the engine speed of the previous step. It must run before Ratio() and Shifting() are
    // read, so that a change begun now cuts the drive at once.
    gearbox_.Step(dt, rpm_);
  } else {
    // Nobody at the controls: the brakes hold the vehicle where it is.
    brake = 1.0f;
  }
  if (brake > kBrakeCutsThrottle) throttle = 0.0f;
  // Asking to go and not going: against a wall, hung on a kerb, wheels in the air.
  const bool stuck = controlEnabled_ && throttle > 0.3f && currentSpeed_ < 1.5f;
  stuckSeconds_ = stuck ? stuckSeconds_ + dt : 0.0f;

  // Engine speed follows the wheels through the gear, never below idle (the clutch slips).
  const float ratio = gearbox_.Ratio();
  const bool drive = EngineRunning() && ratio != 0.0f && !gearbox_.Shifting();
  // Speed over wheel circumference gives turns per second, times 60: 10 m/s on a 0.5 m wheel is
  // about 191 rpm.
  const float wheelRpm = std::fabs(ForwardSpeed()) / (2.0f * kPi * s.wheelRadius) * 60.0f;
  if (!EngineRunning()) {
    rpm_ = 0.0f;
  } else if (drive) {
    rpm_ = std::max(wheelRpm * std::fabs(ratio), s.idleRpm);
  } else {
    // With no load, full throttle reaches 60 % of the way from idle to maxRpm.
    rpm_ = s.idleRpm + (s.maxRpm - s.idleRpm) * 0.6f * throttle;
  }
  float driveForce = 0.0f;
  const bool reverse = ratio < 0.0f;
  const float governed = reverse ? s.reverseTopSpeed : s.topSpeed;
  if (drive && currentSpeed_ < governed) {
    // EngineTorque reads the rpm_ set just above. The ratio's sign carries into the force, so
    // reverse pushes backwards with the same positive throttle.
    driveForce = EngineTorque(throttle) * ratio * s.drivetrainEfficiency / s.wheelRadius;
  }

  // Brakes, parking brake, rolling resistance and engine braking, per wheel.
  const float weightPerWheel = body_->Mass() * kGravity / RaycastChassis::kWheelCount;
  const float rolling = s.rollingResistance * weightPerWheel;
  const float engineDrag = (drive && throttle == 0.0f) ? s.engineBraking * 0.5f : 0.0f;
  // Each axle's share is halved over its two wheels. Engine drag goes to the rear, the driven
  // axle, and a brakeStrength_ of zero disables the handbrake as well.
  const float pedal = brake * brakeStrength_;
  const float front = pedal * s.frontBrakeShare * 0.5f + rolling;
  const float rear = pedal * (1.0f - s.frontBrakeShare) * 0.5f + rolling + engineDrag +
                     (handbrake && brakeStrength_ > 0.0f ? s.handbrakeStrength * 0.5f : 0.0f);

  // Steering: the lock shrinks with speed; the inner wheel turns more (Ackermann).
  const float target = std::clamp(steerDemand, -1.0f, 1.0f) * SteerLock();
  steerAngle_ = MoveTowards(steerAngle_, target, s.steerSpeed * preset.steerSpeed * dt);
  float left = steerAngle_;
  float right = steerAngle_;
  const float wheelbase = s.frontAxleZ - s.rearAxleZ;
  // Both wheels should circle one turning centre. With wheelbase 6, half track 1 and 30 degrees,
  // the radius is 10.39, the inner wheel gets about 32.6 degrees and the outer 27.8. Near zero the
  // radius would grow without bound, so both keep the plain angle; the 0.1 floor keeps the inner
  // divisor positive in very tight turns.
  if (std::fabs(steerAngle_) > 0.01f) {
    float radius = wheelbase / std::tan(std::fabs(steerAngle_) * kPi / 180.0f);
    float inner = std::atan(wheelbase / std::max(radius - s.halfTrack, 0.1f)) * 180.0f / kPi;
    float outer = std::atan(wheelbase / (radius + s.halfTrack)) * 180.0f / kPi;
    float sign = steerAngle_ > 0.0f ? 1.0f : -1.0f;
    left = sign * (sign > 0.0f ? outer : inner);
    right = sign * (sign > 0.0f ? inner : outer);
  }
  wheels_->Command(0, {left, 0.0f, front});
  wheels_->Command(1, {right, 0.0f, front});
  wheels_->Command(2, {0.0f, driveForce * 0.5f, rear});
  wheels_->Command(3, {0.0f, driveForce * 0.5f, rear});

  const float speed = velocity.Length();
  // Multiplying the velocity by its own length makes drag grow with the square of speed while
  // pointing against the motion.
  if (speed > 0.01f) body_->AddForce(velocity * (-s.airDrag * speed));
}

void VehicleController::OnLateFrame() {
  if (!WheelsInWorld()) return;
  SceneObject& self = Object();
  // Wheels drawn as children of the unscaled vehicle take their pose straight from the suspension,
  // with no world transform worked out for either of them.
  const bool childPoses = self.LossyScale() == Vec3{1.0f, 1.0f, 1.0f};
  for (int i = 0; i < RaycastChassis::kWheelCount; ++i) {
    SceneObject* w = wheelObjects_[static_cast<std::size_t>(i)];
    if (w == nullptr) continue;
    const RaycastChassis::WheelPose pose = wheels_->LocalPose(i);
    if (childPoses && w->Parent() == &self) {
      w->SetLocalPosition(pose.position);
      w->SetLocalRotation(pose.rotation);
    } else {
      // Wheels parented elsewhere, or under a scaled vehicle, get a world pose built from position
      // and rotation only, because LocalPose is unscaled.
      const Quat at = self.Rotation();
      w->SetPositionAndRotation(self.Position() + at.Rotate(pose.position), at * pose.rotation);
    }
  }
}

}  // namespace engine
