#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

/// The stop camera ("BusCam") of the bus-stop levels. Each time it is shown (the bus has halted at
/// a stop) it moves to a fixed place beside the player's bus and looks at its front door, so the
/// passengers can be watched getting off and on.
class StopViewCamera : public engine::Component {
 public:
  /// Where the camera stands, in the bus's own frame, metres (default left of the bus, ahead of
  /// the front door, raised).
  engine::Vec3 offset{-9.0f, 4.0f, 10.0f};
  /// The point looked at, in the bus's own frame (default the front door, at head height).
  engine::Vec3 lookAt{-1.2f, 1.6f, 3.5f};

 protected:
  void OnActivate() override;
};
