#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

/// Keeps the rear mirror's panel off what the player steers by. Each frame it looks through the
/// view camera (the enabled one with the highest depth) at the watched object, the arrow over a
/// parking bay, and when that lies towards the panel's side of the screen it moves the panel to
/// the other side: its home at the top left, its other place at the top right. Each place lies in
/// its own outer third of the screen, so a watched object in the other half is never under it,
/// whatever the screen's shape. It stays where it is while the object lies in the middle, or on
/// both sides, and while the other place is taken.
class MirrorPlacement : public engine::Component {
 public:
  /// Where the panel is.
  enum class Side {
    kLeft,   ///< its home, under the top left panels
    kRight,  ///< under the top right corner, while the watched object is on the left
  };

  /// The panel (an object with an engine::UiRect), placed on the left by the scene.
  engine::SceneObject* panel = nullptr;
  /// The object to keep clear, looked up every frame, and its reach round its position, metres
  /// (default 3, an arrow 2 m wide and 5 m tall): none, null or inactive, nothing is watched.
  std::function<engine::SceneObject*(engine::Engine&)> watched;
  float reach = 3.0f;
  /// While this object is shown the right place is taken (the level's tip card); may be null.
  engine::SceneObject* rightTakenBy = nullptr;
  /// The right place: the panel's centre this many reference pixels left of the right edge and
  /// below the top (defaults 205 and 175: clear of the pause button above and the buttons below).
  float rightInset = 205.0f;
  float rightTop = 175.0f;

  Side GetSide() const { return side_; }

 protected:
  void OnFrame() override;

 private:
  void Place(Side side);

  Side side_ = Side::kLeft;
  bool homeKept_ = false;
  engine::Vec2 homeMin_, homeMax_, homeAnchor_;
};
