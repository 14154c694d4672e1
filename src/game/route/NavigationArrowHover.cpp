/*
 * Places the arrow over the bus each late frame, then builds its rotation from an eased heading
 * and a camera-dependent tilt. The heading must be read from the arrow before the new rotation
 * overwrites it, and the lift of the tip comes last because it depends on the finished rotation.
 */
#include "game/route/NavigationArrowHover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

namespace {

constexpr float kDegrees = 57.2957795f;

// The angle from a to b the short way round, degrees in -180..180.
float Wrapped(float degrees) {
  // Gives -180 up to but not including 180: 190 becomes -170.
  return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

}  // namespace

void NavigationArrowHover::OnLateFrame() {
  const bool cameraShown = chaseCamera == nullptr || chaseCamera->ActiveInHierarchy();
  // The found bus is kept until it goes inactive, and only then searched for again.
  if (bus_ == nullptr || !bus_->ActiveInHierarchy()) bus_ = GetEngine().FindWithTag("Player");
  if (bus_ == nullptr) return;
  constexpr float kTwoPi = 6.2831853f;
  const double t = GetEngine().Clock().GameTime();
  // The remainder is taken in double before narrowing to float, so the bob stays smooth however
  // long the game runs.
  const float bob =
      bobPeriod > 0.0f
          ? bobAmplitude * std::sin(kTwoPi * static_cast<float>(std::fmod(t, bobPeriod)) / bobPeriod)
          : 0.0f;
  engine::SceneObject& arrow = Object();
  const engine::Vec3 over = bus_->Position() + engine::Vec3{0.0f, height + bob, 0.0f};
  arrow.SetPosition(over);

  // The sequencer's heading, eased towards.
  engine::Vec3 flat = arrow.Forward();
  flat.y = 0.0f;
  if (flat.Length() > 1e-4f) {
    const float target = std::atan2(flat.x, flat.z) * kDegrees;
    // The first valid heading is taken as it is; easing would swing the arrow round from 0.
    if (!headingSet_) {
      heading_ = target;
      headingSet_ = true;
    } else {
      // The exponential share makes the easing independent of frame rate. From 170 towards -170
      // the raw gap of -340 wraps to 20, so the arrow turns on through 180 rather than back
      // through 0.
      const float share = 1.0f - std::exp(-turnRate * GetEngine().DeltaTime());
      heading_ = Wrapped(heading_ + Wrapped(target - heading_) * share);
    }
  }

  // Tilted about the camera's horizontal right axis, so the face turns to the camera.
  engine::Vec3 view = bus_->Forward();
  float cameraDistance = 1e9f;
  if (chaseCamera != nullptr) {
    view = arrow.Position() - chaseCamera->Position();
    cameraDistance = view.Length();
  }
  view.y = 0.0f;
  if (view.Length() < 1e-4f) view = engine::Vec3::Forward();
  view = view.Normalized();
  const engine::Vec3 right = engine::Vec3::Cross(engine::Vec3::Up(), view);
  const float rad = heading_ / kDegrees;
  // 0 while the arrow points ahead or sideways, 1 straight back. At 120 degrees from the view it
  // is 0.5, so tilts of 60 and 30 would give 45.
  const float back =
      std::max(0.0f, -engine::Vec3::Dot(engine::Vec3{std::sin(rad), 0.0f, std::cos(rad)}, view));
  const float shownTilt = tilt + (backTilt - tilt) * back;
  const engine::Quat turned =
      engine::Quat::AngleAxis(-shownTilt, right) * engine::Quat::AngleAxis(heading_, engine::Vec3::Up());
  arrow.SetRotation(turned);
  // With tipReach 2 and a tilt of 60, an arrow pointing straight back drops its tip 2 · sin 60,
  // about 1.73 m, and is raised by that much.
  const float tipDrop = -turned.Rotate(engine::Vec3{0.0f, 0.0f, tipReach}).y;
  if (tipDrop > 0.0f) arrow.SetPosition(over + engine::Vec3{0.0f, tipDrop, 0.0f});

  if (shape != nullptr) {
    const bool shown = cameraShown && cameraDistance >= minCameraDistance;
    if (shape->ActiveSelf() != shown) shape->SetActive(shown);
  }
}
