#pragma once

#include "engine/core/Component.h"

/// The arrow floating over a parking bay: it bobs up and down so the eye finds it across the lot,
/// and goes away once the bus is parked (BusParkingComplete::Busisparked).
class BayMarker : public engine::Component {
 public:
  /// Bobbing height, metres, and period, seconds (defaults 0.6 and 1.6).
  float amplitude = 0.6f;
  float period = 1.6f;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float baseY_ = 0.0f;
  float age_ = 0.0f;
};
