#pragma once

#include <cstdint>
#include <set>

#include "game/hazards/ObstacleTouch.h"

/// A barrier whose collider is a trigger volume: the bus passes into it. Each time the bus starts
/// to overlap the volume it is one touch of the obstacle rule (ObstacleTouch); the failing touch
/// also writes "REPEAT 1" to the debug log.
///
/// The bus brings several colliders (hull and sensors) into the volume, one after another; they
/// are one touch, which begins when the first of them enters while none is inside and ends when the
/// last has left.
class BarrierScript : public ObstacleTouch {
 public:
  /// Cleared at creation; nothing else reads or sets it.
  static inline bool GameOver = false;

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void BeforeFailingFlash() override;

 private:
  std::set<std::uint64_t> busColliders_;
};
