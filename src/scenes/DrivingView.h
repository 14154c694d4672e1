#pragma once

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

namespace engine {
class Camera;
class Light;
class Scene;
}  // namespace engine

/// The camera and the sunlight of every scene with a drivable bus, so that each sees the bus alike:
/// the same lens, the same chase height, sky, haze and sun unless a scene says otherwise.
class DrivingView {
 public:
  /// A scene's sky, haze and sun.
  struct Look {
    engine::Color skyTop = engine::Color::Rgb(70, 150, 235);
    engine::Color skyHorizon = engine::Color::Rgb(200, 230, 250);
    /// Haze from fogStart to fogEnd (metres); nothing beyond fogEnd is drawn.
    float fogStart = 70.0f;
    float fogEnd = 300.0f;
    /// The sun's elevation and bearing (degrees, as the Sun object's Euler angles).
    engine::Vec3 sunAngles{50.0f, 30.0f, 0.0f};
    engine::Color sunColor = engine::Color::Rgb(255, 246, 225);
    float sunIntensity = 1.1f;
    engine::Color ambient = engine::Color::Rgb(120, 130, 150);
  };

  /// 50 degrees up and down, about 80 across at 16:9: wide enough to see the kerbs beside the bus,
  /// narrow enough that buildings at the edges do not lean and stretch.
  static constexpr float kFieldOfView = 50.0f;
  /// The chase camera's height above the bus (metres).
  static constexpr float kFollowHeight = 6.0f;

  /// "MainCamera" (tagged so): the camera at depth 1 with the look's sky and haze, and a
  /// FollowCamera followDistance metres behind the bus (its target is set by the bus's set-up).
  static engine::Camera& AddMainCamera(engine::Scene& scene, const Look& look, float followDistance);
  /// "BusCam" (tagged so): a second camera at depth 2 that sees as main does (a stop's view).
  static engine::Camera& AddStopCamera(engine::Scene& scene, const engine::Camera& main);
  /// "Sun": the look's directional light.
  static engine::Light& AddSun(engine::Scene& scene, const Look& look);
};
