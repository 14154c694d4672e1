/*
 * Turns yaw and pitch into a rotation each late frame and places the camera from it, so position
 * and view direction come from the same angles.
 */
#include "game/camera/CameraRotationScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

float CameraRotationScript::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CameraRotationScript::OnFirstFrame() {
  const engine::Vec3 angles = Object().EulerAngles();
  // The names cross over: x holds the yaw, which is Euler y, and y holds the pitch.
  x = angles.y;
  y = angles.x;
}

void CameraRotationScript::OnLateFrame() {
  if (target == nullptr) return;
  const float dt = GetEngine().DeltaTime();
  if (selfTurn) x += xSpeed * 0.5f * dt;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const engine::Quat rotation = engine::Quat::FromEuler(y, x, 0.0f);
  // Stepping back along the rotated forward axis leaves the target straight ahead.
  const engine::Vec3 position = target->Position() + rotation.Rotate({0.0f, 0.0f, -distance});
  Object().SetPositionAndRotation(position, rotation);
  if (selfTurnTime <= 1.0f) selfTurnTime += dt;
  if (selfTurnTime >= 1.0f) selfTurn = true;
}
