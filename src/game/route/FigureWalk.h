#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
}

/// Swings a walking figure's legs and arms in step with how far it has moved: legs forward and
/// back about the hips, each arm against its leg. The hips (limb pivots and body) dip as the legs
/// spread, as a walker's do, so the feet stay on the ground all through the step instead of
/// lifting off it mid-stride. Standing still, the limbs settle back to rest
/// within a fraction of a second. Reads the figure's movement after every other frame update, so
/// whatever moves it (a walker, a sequence) needs to know nothing of it.
class FigureWalk : public engine::Component {
 public:
  /// Left leg, right leg, left arm, right arm: pivots at the hips and shoulders, swung about their
  /// local x axis. Missing ones are left out.
  std::array<engine::SceneObject*, 4> limbs{};
  /// The figure's body above the hips, lowered with them (optional).
  engine::SceneObject* body = nullptr;
  /// Metres covered by one step (default 0.75).
  float stepLength = 0.75f;
  /// Largest swing of a leg, degrees (default 28); arms swing two thirds of it.
  float swingDegrees = 28.0f;

  /// Current leg swing, degrees (positive: left leg forward).
  float Swing() const { return swing_; }

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  engine::Vec3 last_;
  float phase_ = 0.0f;   // radians of the step cycle
  float stride_ = 0.0f;  // 0 standing .. 1 walking
  float swing_ = 0.0f;
  // The swing and limbs last posed: a figure standing at rest is not posed again every frame.
  float posedSwing_ = 0.0f;
  std::array<engine::SceneObject*, 4> posedLimbs_{};
  engine::SceneObject* posedBody_ = nullptr;
  bool posed_ = false;
  // Rest heights of the limb pivots and the body over the figure's feet, metres, taken when they
  // were first posed.
  std::array<float, 5> restY_{};
};
