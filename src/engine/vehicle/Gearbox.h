#pragma once

#include "engine/vehicle/VehicleSettings.h"

namespace engine {

/// The bus's gearbox: which gear is in, how it changes, and what it makes of engine speed.
///
/// Gears: -1 reverse, 0 neutral, 1..6 forward. A change takes the gear-shift delay, during which no
/// drive reaches the wheels. In semi-automatic mode the box changes between forward gears on its
/// own by engine speed; the driver chooses only drive or reverse.
class Gearbox {
 public:
  /// How forward gears are chosen.
  enum class Mode {
    kManual,         ///< only on request
    kSemiAutomatic,  ///< up and down by engine speed, once in drive
  };

  explicit Gearbox(const VehicleSettings& settings) : settings_(&settings) {}

  int Gear() const { return gear_; }
  Mode GetMode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  /// A change is under way (no drive).
  bool Shifting() const { return shiftLeft_ > 0.0f; }
  /// The gear a change under way will engage.
  int TargetGear() const { return target_; }

  /// Starts a change to gear (clamped to -1..number of forward gears) after the gear-shift delay.
  void Request(int gear);
  /// Puts a gear in at once (set-up and tests).
  void Engage(int gear);
  /// Advances a change under way and, in semi-automatic mode, picks the forward gear for the
  /// engine speed. Called once per physics step while the driver has control.
  void Step(float dt, float engineRpm);

  /// Overall ratio from engine to wheels of the current gear (0 in neutral, negative in reverse).
  float Ratio() const;
  int ForwardGearCount() const { return static_cast<int>(settings_->gearRatios.size()); }

 private:
  int Clamp(int gear) const;

  const VehicleSettings* settings_;
  Mode mode_ = Mode::kSemiAutomatic;
  int gear_ = 1;
  int target_ = 1;
  float shiftLeft_ = 0.0f;
};

}  // namespace engine
