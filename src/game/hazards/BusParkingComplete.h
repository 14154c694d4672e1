#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "game/state/LevelEnd.h"

namespace engine {
class FollowCamera;
class SceneObject;
class Text;
class VehicleController;
}  // namespace engine

/// Sits on the first child of every bus in every level scene: the bus's trigger sensor, which
/// moves with it. In a parking level ("Free Ride") it wins the level when the sensor enters the
/// bay's trigger volume (tagged "FinishPointStop"), at any speed: the bus stops dead and is frozen,
/// one copy of each celebration effect rises at the bay, the chase camera moves in, and 5 s later
/// the interface manager's complete panel opens with the active LevelScript's cash, which is added
/// to the stored "Cash". The effects are removed at 6 s.
///
/// It also carries `counter`, the first-touch counter of the obstacle rule (ObstacleTouch), and the
/// level's end: a level ends exactly once, won at the bay or failed by an obstacle, and nothing
/// after the end changes the outcome, the cash or the progress.
class BusParkingComplete : public engine::Component {
 public:
  BusParkingComplete();

  /// Parent under which the celebration effects are created; DestroyPS empties it.
  engine::SceneObject* psParent = nullptr;
  /// Set to this component at creation; nothing reads it.
  static inline BusParkingComplete* instance = nullptr;
  /// The bus's vehicle controller and the scene's chase camera, looked up at creation.
  engine::VehicleController* carManager = nullptr;
  engine::FollowCamera* CameraPosition = nullptr;
  /// The scene's interface manager (GUIManager in "Free Ride"); its "OnLevelComplete" operation
  /// shows the complete panel and advances the parking progress.
  engine::Component* uiManager = nullptr;
  /// False at creation, true once the bus has reached the bay; nothing reads it.
  static inline bool Busisparked = false;
  /// The celebration effects; one copy of each is created 5 units below the bay's position.
  std::vector<engine::ObjectTemplate> FirePartical;
  /// First-touch counter of the obstacle rule; 0 when the bus is created.
  int counter = 0;
  /// The cash text of the complete panel; set to the reward when the panel opens.
  engine::Text* ParkingCash = nullptr;

  /// Seconds from the bay to the complete panel and to the removal of the effects.
  static constexpr double kCompleteDelay = 5.0;
  static constexpr double kEffectsDelay = 6.0;
  /// The effects start this far below the bay's position, units.
  static constexpr float kEffectsDepth = 5.0f;
  /// Chase camera once parked: height and distance, units.
  static constexpr float kParkedCameraHeight = 3.0f;
  static constexpr float kParkedCameraDistance = 12.0f;

  /// The parking level's end: finishing from the bay until the complete panel (won), or failed by
  /// an obstacle.
  const LevelEnd& End() const { return end_; }
  /// A failing obstacle touch ends the level: here through this one; in a bus-stop level the fail
  /// panel ends it through BusManager's (this only asks whether it still can). Returns false (and
  /// changes nothing) when the level can no longer fail, so the fail panel is asked for once.
  bool FailLevel();

  /// The complete panel, the reward credited and shown.
  void ShowLevelCompletePanel();
  /// Removes every object under psParent.
  void DestroyPS();

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ParkAt(engine::SceneObject& bay);

  LevelEnd end_;
};
