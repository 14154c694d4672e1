#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

/// A view into the scene from its object (looking along local z). The front end draws through the
/// enabled, active camera with the highest depth.
class Camera : public Component {
 public:
  /// Vertical field of view in degrees (default 60).
  float fieldOfView = 60.0f;
  /// Near and far clip distances in world units (defaults 0.3 and 1000).
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  /// Higher depth wins when several cameras are enabled (default 0).
  int depth = 0;
  /// Distance fog toward the horizon colour: starts at fogStart and hides everything from fogEnd
  /// on (metres; defaults 80 and 400). Nothing beyond fogEnd is drawn.
  float fogStart = 80.0f;
  float fogEnd = 400.0f;
  /// Sky gradient, top and horizon.
  Color skyTop = Color::Rgb(96, 150, 220);
  Color skyHorizon = Color::Rgb(200, 220, 240);
};

/// The sun: one directional light for the scene.
class Light : public Component {
 public:
  /// Light colour and strength (default white, 1).
  Color color = Color::White();
  float intensity = 1.0f;
  /// Ambient light colour added everywhere.
  Color ambient = Color::Rgb(90, 95, 110);
  // The light shines along its object's forward axis.
};

}  // namespace engine
