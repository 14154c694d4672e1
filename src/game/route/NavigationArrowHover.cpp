#include "game/route/NavigationArrowHover.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"

void NavigationArrowHover::OnLateFrame() {
  if (shape != nullptr && chaseCamera != nullptr) {
    const bool shown = chaseCamera->ActiveInHierarchy();
    if (shape->ActiveSelf() != shown) shape->SetActive(shown);
  }
  if (bus_ == nullptr || !bus_->ActiveInHierarchy()) bus_ = GetEngine().FindWithTag("Player");
  if (bus_ == nullptr) return;
  constexpr float kTwoPi = 6.2831853f;
  const double t = GetEngine().Clock().GameTime();
  const float bob =
      bobPeriod > 0.0f
          ? bobAmplitude * std::sin(kTwoPi * static_cast<float>(std::fmod(t, bobPeriod)) / bobPeriod)
          : 0.0f;
  engine::SceneObject& arrow = Object();
  arrow.SetPosition(bus_->Position() + engine::Vec3{0.0f, height + bob, 0.0f});
  engine::Vec3 flat = arrow.Forward();
  flat.y = 0.0f;
  if (flat.Length() < 1e-4f) return;
  // Rebuilt from the level heading each frame, so the tilt never accumulates.
  const engine::Quat heading = engine::Quat::LookRotation(flat);
  arrow.SetRotation(heading * engine::Quat::AngleAxis(-tilt, engine::Vec3::Right()));
}
