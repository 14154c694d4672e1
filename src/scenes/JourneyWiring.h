#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class BoxCollider;
class SceneObject;
class Text;
}  // namespace engine

/// Sits on a journey's group in "CitytoCityNew". When the group is activated it hands the bus's
/// GameController the journey's finish passengers, and while the journey runs it keeps the HUD's
/// "next" line and the overlay's text on the place to drive to: the stop until it is taken, then
/// the station.
class JourneyWiring : public engine::Component {
 public:
  std::vector<engine::SceneObject*> finishPassengers;
  /// The stop's volume (taken once its box collider is disabled).
  engine::BoxCollider* stopVolume = nullptr;
  std::string stopName;
  std::string stationName;
  /// Metres from the stop to the finish along the journey.
  float legMetres = 0.0f;
  /// Boarding figures that reached the bus are hidden; nobody is left behind.
  std::vector<engine::SceneObject*> boarders;
  /// Every figure that walks at the stop (or is carried by a walker), and the height of the drawn
  /// ground under a point there: after each frame's steps the shown figures stand on it (their
  /// paths only lead them across the ground; the lay-by and its kerb stand higher than the road).
  /// Without it they keep the heights their steps give.
  std::vector<engine::SceneObject*> walkers;
  std::function<float(const engine::Vec3&)> groundAt;

  /// The stop has been taken.
  bool StopTaken() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  bool shownTaken_ = false;
  void WriteTexts();
};
