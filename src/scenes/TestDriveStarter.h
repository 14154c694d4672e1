#pragma once

#include "engine/core/Component.h"

/// Starts a drive in the test-drive scene, as a level controller would: at creation it activates
/// the chosen level (which puts the bus at its spawn point) and, while Autoplay is set, hands the
/// bus to an autopilot driving that level's route to its mark.
class TestDriveStarter : public engine::Component {
 public:
  /// Carry-over flag: which level the next test drive opens, 0 the straight road, 1 the bend.
  /// Other values write a debug log line and open the straight road.
  static inline int level = 0;

 protected:
  void OnCreate() override;
};
