#pragma once

#include "engine/core/Component.h"

/// The arrow floating over a parking bay: it bobs up and down so the eye finds it across the lot,
/// and goes away once the bus is parked (BusParkingComplete::Busisparked). It is not drawn while
/// the view camera is near it: backing into the bay, the chase camera passes through it, and the
/// screen showed nothing but the arrow.
class BayMarker : public engine::Component {
 public:
  /// Bobbing height, metres, and period, seconds (defaults 0.6 and 1.6).
  float amplitude = 0.6f;
  float period = 1.6f;
  /// The arrow runs from below to above its object's position by these many metres (defaults 2.5
  /// and 4.5: the head under it, the shaft over it); closer than hideWithin metres to that upright
  /// line (default 6) the view camera sees it hidden.
  float below = 2.5f;
  float above = 4.5f;
  float hideWithin = 6.0f;

  /// The arrow is drawn.
  bool Shown() const { return shown_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float baseY_ = 0.0f;
  float age_ = 0.0f;
  bool shown_ = true;
};
