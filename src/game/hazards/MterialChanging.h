#pragma once

#include "game/hazards/ObstacleTouch.h"

/// A solid obstacle (a cone, a barrier block, a parked bus): each time the bus's body starts to
/// collide with it is one touch of the obstacle rule (ObstacleTouch). Overlaps of the bus's sensors
/// count nothing.
class MterialChanging : public ObstacleTouch {
 public:
  /// Set to the obstacle created last; nothing reads it.
  static inline MterialChanging* instance = nullptr;
  /// Cleared at creation; nothing else reads or sets it.
  static inline bool GameOver = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::CollisionContact& contact) override;
};
