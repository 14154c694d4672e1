#pragma once

#include <array>

namespace engine {

/// Handling values of a vehicle on the raycast-wheel model. The defaults are a 12 m, 12 t
/// two-axle city bus; docs/handling.md says why each value was chosen. Lengths are metres in the
/// vehicle object's local space (x right, y up, z forward, origin on the road under the middle of
/// the bus), angles degrees, forces newtons.
struct VehicleSettings {
  // Wheels and suspension ------------------------------------------------------------------------
  float wheelRadius = 0.5f;
  /// Axle positions along z, and half the distance between the left and right wheels.
  float frontAxleZ = 3.2f;
  float rearAxleZ = -2.8f;
  float halfTrack = 1.05f;
  /// Height of the suspension mounts above the object origin.
  float mountHeight = 0.95f;
  float suspensionRestLength = 0.45f;
  /// Spring rate per kilogram of the body on each wheel, (N/m)/kg: 20 gives a 1.4 Hz ride.
  float suspensionStiffness = 20.0f;
  /// Damping per kilogram, (N·s/m)/kg: about 0.3 and 0.5 of critical.
  float dampingCompression = 2.7f;
  float dampingRelaxation = 4.5f;
  float maxSuspensionTravel = 0.3f;
  float maxSuspensionForce = 250000.0f;
  /// Tyre grip: the largest wheel force is frictionSlip × the wheel's load.
  float frictionSlip = 1.1f;
  /// How much of the cornering force tips the body (0 none .. 1 all); low keeps a tall bus upright.
  float rollInfluence = 0.1f;

  // Steering ------------------------------------------------------------------------------------
  /// Road-wheel lock at a standstill; gives a kerb-to-kerb turning circle of about 22 m.
  float maxSteerAngle = 38.0f;
  /// Speed at which the available lock has fallen to half, km/h.
  float steerHalfLockSpeed = 30.0f;
  /// How fast the road wheels turn, degrees per second.
  float steerSpeed = 55.0f;
  /// Keys and stick at full deflection ask for no more lock than gives this sideways
  /// acceleration at the current speed, m/s² (the touch wheel, tilt and buttons are not limited):
  /// a held key takes a corner at any speed without throwing the bus off the road.
  float keySteerLateralAccel = 3.5f;

  // Engine and gearbox --------------------------------------------------------------------------
  float idleRpm = 600.0f;
  float maxRpm = 2300.0f;
  /// Peak engine torque, N·m (reached between 1100 and 1700 rpm).
  float peakTorque = 800.0f;
  /// Forward gear ratios, first gear first; reverse ratio; axle ratio; drivetrain efficiency.
  std::array<float, 6> gearRatios{3.4f, 1.9f, 1.4f, 1.0f, 0.75f, 0.62f};
  float reverseRatio = 4.0f;
  float finalDrive = 5.4f;
  float drivetrainEfficiency = 0.85f;
  /// Semi-automatic shift points, rpm.
  float shiftUpRpm = 1900.0f;
  float shiftDownRpm = 950.0f;
  /// Time without drive while a gear is changed, seconds.
  float gearShiftDelay = 0.4f;
  /// Governed speeds, km/h.
  float topSpeed = 80.0f;
  float reverseTopSpeed = 15.0f;
  /// Engine braking at the wheels with the throttle closed and a gear in, newtons.
  float engineBraking = 2500.0f;

  // Brakes and resistance -----------------------------------------------------------------------
  /// Total brake force at full brake input (the vehicle controller's brake strength), newtons.
  float brakeStrength = 72000.0f;
  /// Share of the brake force on the front axle.
  float frontBrakeShare = 0.55f;
  /// Parking brake force on the rear axle, newtons.
  float handbrakeStrength = 45000.0f;
  /// Rolling resistance coefficient (× weight).
  float rollingResistance = 0.009f;
  /// Air drag, N per (m/s)²: ½ × air density × drag coefficient × frontal area.
  float airDrag = 3.0f;
};

}  // namespace engine
