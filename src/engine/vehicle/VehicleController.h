#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TimedSequence.h"
#include "engine/math/Quat.h"
#include "engine/vehicle/DriverInput.h"
#include "engine/vehicle/Gearbox.h"
#include "engine/vehicle/SteeringInput.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

class RaycastChassis;
class RigidBody;
class SceneObject;

/// Drives a vehicle: reads the driver's controls, runs the engine and gearbox, and turns the result
/// into wheel forces on Bullet's raycast vehicle. Sits on the vehicle's root object next to its
/// RigidBody (whose solid colliders are the body); every physics step it makes sure its wheels are
/// built on that body, so when the body leaves the world (object deactivated, body disabled) the
/// wheels leave with it and come back with it.
///
/// Driver input comes from the engine's DriverInput service when one is provided (the front end
/// provides one for the whole run), otherwise from the controller's own (tests, headless runs).
///
/// One-shot sounds on an AudioSource of the same object: "EngineStart", "GearShift".
class VehicleController : public Component {
 public:
  /// Handling preset.
  enum class DrivingBehaviour {
    kSimulator = 0,  ///< the values as set
    kArcade = 1,     ///< more grip, torque and steering speed
  };

  /// The engine's state machine. Start: kOff or kRunning → kCranking → (1 s) kCatching →
  /// (1 s) kRunning. Stop: only kRunning → kOff.
  enum class EngineState {
    kOff,       ///< not running, not starting
    kCranking,  ///< not running, starting (first second)
    kCatching,  ///< running with fuel, still starting (second second)
    kRunning,   ///< running, not starting
  };

  explicit VehicleController(VehicleSettings settings = {});
  ~VehicleController() override;

  // Values -------------------------------------------------------------------------------------
  /// Speed of the body in km/h (|velocity| × 3.6), never negative; recomputed every physics step.
  float CurrentSpeed() const { return currentSpeed_; }
  /// Overwrites the readout until the next physics step (negative counts as 0).
  void SetCurrentSpeed(float kmh) { currentSpeed_ = kmh > 0.0f ? kmh : 0.0f; }
  /// false: driving input is ignored, the brakes hold the vehicle and gear changes wait. Default true.
  bool ControlEnabled() const { return controlEnabled_; }
  void SetControlEnabled(bool enabled) { controlEnabled_ = enabled; }
  /// Total brake force at full brake input, newtons (default from the settings). 0 never brakes.
  float BrakeStrength() const { return brakeStrength_; }
  void SetBrakeStrength(float newtons) { brakeStrength_ = newtons > 0.0f ? newtons : 0.0f; }
  DrivingBehaviour Behaviour() const { return behaviour_; }
  void SetBehaviour(DrivingBehaviour behaviour);
  /// Steering flags: wheel on → the on-screen wheel; else tilt on → tilt; else the buttons.
  /// Defaults: wheel on, tilt off.
  bool SteeringWheelInput() const { return steeringWheelInput_; }
  void SetSteeringWheelInput(bool on) { steeringWheelInput_ = on; }
  bool TiltInput() const { return tiltInput_; }
  void SetTiltInput(bool on) { tiltInput_ = on; }
  SteeringInput::Source SteeringSource() const;

  // Operations ---------------------------------------------------------------------------------
  /// If running and not starting: engine off, fuel 0. Otherwise nothing.
  void StopEngine();
  /// Unless starting: engine off and starting, start sound; 1 s later running with fuel 1; 1 s
  /// later starting ends.
  void StartEngine();
  /// Lifts the vehicle 3 units straight up where it is, rotation kept, motion stopped.
  void ResetVehicle();
  /// Sets the vehicle down at a pose (a rescue onto the road), motion stopped, wheels straight;
  /// counts as a reset.
  void PlaceAt(const Vec3& position, const Quat& rotation);
  /// Game seconds since the last ResetVehicle or PlaceAt; a very large number before the first.
  double SecondsSinceReset() const;
  /// Throttle held (over 30 %) while the vehicle hardly moves (under 1.5 km/h) for at least
  /// kStuckSeconds: it cannot drive on by itself.
  bool Stuck() const { return stuckSeconds_ >= kStuckSeconds; }
  static constexpr float kStuckSeconds = 2.0f;
  /// Starts a change to gear (-1 reverse, 0 neutral, 1.. forward) after the gear-shift delay.
  void RequestGear(int gear) { gearbox_.Request(gear); }

  EngineState GetEngineState() const { return engineState_; }
  bool EngineRunning() const {
    return engineState_ == EngineState::kCatching || engineState_ == EngineState::kRunning;
  }
  bool EngineStarting() const {
    return engineState_ == EngineState::kCranking || engineState_ == EngineState::kCatching;
  }
  /// 1 while the engine runs, else 0.
  float FuelInput() const { return EngineRunning() ? 1.0f : 0.0f; }

  // Readouts and parts -------------------------------------------------------------------------
  Gearbox& Gears() { return gearbox_; }
  const Gearbox& Gears() const { return gearbox_; }
  DriverInput& Input();
  SteeringInput& Steering() { return steering_; }
  const VehicleSettings& Settings() const { return settings_; }
  float EngineRpm() const { return rpm_; }
  /// Road-wheel steering angle (mean of the front wheels), degrees, positive right.
  float SteerAngle() const { return steerAngle_; }
  /// Largest road-wheel angle available at the current speed, degrees.
  float SteerLock() const;
  /// The share of SteerLock the keys and stick may ask for at the current speed (0..1): what gives
  /// the settings' keySteerLateralAccel, 1 at low speed.
  float KeySteerLimit() const;
  /// Speed along the vehicle's forward axis, m/s (negative when reversing).
  float ForwardSpeed() const;
  /// The wheels are built on the body and in the world.
  bool WheelsInWorld() const;
  /// Number of wheels touching the ground after the last step.
  int WheelsOnGround() const;
  /// Objects drawn as the four wheels (front left, front right, rear left, rear right); posed after
  /// every frame. Visual only: they must carry no colliders. Null entries are skipped.
  void SetWheelObjects(const std::array<SceneObject*, 4>& wheels) { wheelObjects_ = wheels; }

 protected:
  void OnCreate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  void EnsureWheels();
  float EngineTorque(float throttle) const;
  void PlaySound(const char* clip);
  TimedSequence StartingSequence();

  VehicleSettings settings_;
  Gearbox gearbox_{settings_};
  SteeringInput steering_;
  DriverInput ownInput_;
  RigidBody* body_ = nullptr;
  std::unique_ptr<RaycastChassis> wheels_;
  std::array<SceneObject*, 4> wheelObjects_{};
  float currentSpeed_ = 0.0f;
  bool controlEnabled_ = true;
  float brakeStrength_;
  DrivingBehaviour behaviour_ = DrivingBehaviour::kSimulator;
  bool steeringWheelInput_ = true;
  bool tiltInput_ = false;
  EngineState engineState_ = EngineState::kRunning;
  float rpm_ = 0.0f;
  float steerAngle_ = 0.0f;
  bool missingBodyLogged_ = false;
  double resetAt_ = -1.0;  // game time of the last reset; < 0 before the first
  float stuckSeconds_ = 0.0f;
};

}  // namespace engine
