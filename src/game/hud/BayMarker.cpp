#include "game/hud/BayMarker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/hazards/BusParkingComplete.h"

void BayMarker::OnCreate() {
  baseY_ = Object().LocalPosition().y;
  age_ = 0.0f;
}

void BayMarker::OnFrame() {
  if (BusParkingComplete::Busisparked) {
    Object().SetActive(false);
    return;
  }
  age_ += GetEngine().DeltaTime();
  engine::Vec3 p = Object().LocalPosition();
  p.y = baseY_ + amplitude * std::sin(age_ * 6.2831853f / std::max(period, 0.1f));
  Object().SetLocalPosition(p);
}
