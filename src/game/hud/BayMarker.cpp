/*
 * Moves an arrow on a sine about its starting height until the parked flag is set, and switches
 * its shapes off while the view camera is close.
 */
#include "game/hud/BayMarker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/camera/ViewCamera.h"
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
  // The floor of 0.1 keeps a zero period from dividing by zero. With the defaults, 0.4 s is a
  // quarter period, so the arrow stands 0.6 above baseY_.
  p.y = baseY_ + amplitude * std::sin(age_ * 6.2831853f / std::max(period, 0.1f));
  Object().SetLocalPosition(p);

  bool shown = true;
  if (const engine::Camera* camera = ViewCamera::Of(GetEngine())) {
    const engine::Vec3 foot = Object().Position();
    const engine::Vec3 eye = camera->Object().Position();
    // Clamping the eye's height to the arrow's span gives the nearest point on it: with the foot
    // at 0, an eye 10 straight above clamps to 4.5, is 5.5 away, and so hides the arrow.
    const engine::Vec3 nearest{foot.x, std::clamp(eye.y, foot.y - below, foot.y + above), foot.z};
    shown = engine::Vec3::Distance(eye, nearest) >= hideWithin;
  }
  // The child tree is walked only when the answer flips.
  if (shown == shown_) return;
  shown_ = shown;
  std::vector<engine::SceneObject*> todo{&Object()};
  while (!todo.empty()) {
    engine::SceneObject* o = todo.back();
    todo.pop_back();
    for (std::size_t i = 0; i < o->ChildCount(); ++i) todo.push_back(o->Child(i));
    if (auto* shape = o->GetComponent<engine::ShapeRenderer>()) shape->SetEnabled(shown);
  }
}
