#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class LevelHints;
class RouteProgressDisplay;
class Speedometer;
class StopCue;

/// Pieces of the driving HUD that every scene with a drivable bus can take, laid out for 1280 × 720
/// inside the scene's HUD panel.
class DrivingHud {
 public:
  /// The speed in km/h and the gear, at the bottom centre between the steering and the gears.
  static Speedometer& AddSpeedometer(engine::SceneObject& hud);
  /// "Stop n / N" and the next station, at the top left under the cash and passengers.
  static RouteProgressDisplay& AddRouteProgress(engine::SceneObject& hud);
  /// The halt cue: its line at the top centre under the countdown, and the marker over the right bay
  /// (a root object "RightBayMarker" of scene).
  static StopCue& AddStopCue(engine::SceneObject& hud, engine::Scene& scene);
  /// The first level's hints: a card at the left, above the steering, with an OK button.
  /// continueButton: the stop's CONTINUE button, whose appearance brings its hint.
  static LevelHints& AddHints(engine::SceneObject& root, engine::SceneObject* continueButton);
};
