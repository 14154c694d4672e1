#pragma once

#include <string>

#include "engine/core/Component.h"

class CityUIManager;

/// Counts the bus's crashes in a bus-stop level. Sits on the crash sensor, a trigger volume riding
/// on the bus: every collider that starts to overlap it is a crash, except the level's own volumes
/// (stops, bays, finish) and the object named "Player Sensor". A counted crash takes 10 off the
/// running cash while it is above 0 and lowers the mood bar; the mood face follows the count. For
/// 1 s after a counted crash the sensor counts nothing.
class CrashManager : public engine::Component {
 public:
  CrashManager();

  /// The scene's bus-stop interface manager, looked up at creation.
  CityUIManager* uiManager = nullptr;
  /// Crash credit: 20 at creation, one less per counted crash; may go below 0.
  static inline int crashes = 20;
  /// True for 1 s after a counted crash.
  bool isCrashed = false;

  static constexpr int kStartCredit = 20;
  static constexpr int kCashPerCrash = 10;
  static constexpr float kMoodStep = 0.05f;
  static constexpr double kDeafSeconds = 1.0;
  /// For this long after the bus's reset nothing it touches is a crash (the drop and the landing).
  static constexpr double kResetGraceSeconds = 3.0;

  /// Ends the deaf second after a counted crash.
  void CrashFalse() { isCrashed = false; }
  /// The picture the mood face shows for a crash credit; empty for "unchanged" (20 or more).
  std::string MoodFor(int credit) const;

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
