#include "game/hud/MirrorPlacement.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/camera/ViewCamera.h"

void MirrorPlacement::OnFrame() {
  if (panel == nullptr || !panel->ActiveInHierarchy()) return;
  const bool rightFree = rightTakenBy == nullptr || !rightTakenBy->ActiveInHierarchy();
  if (side_ == Side::kRight && !rightFree) Place(Side::kLeft);
  if (!watched) return;
  const engine::SceneObject* target = watched(GetEngine());
  const engine::Camera* camera = ViewCamera::Of(GetEngine());
  if (target == nullptr || !target->ActiveInHierarchy() || camera == nullptr) return;
  const engine::Vec3 v = camera->Object().InverseTransformPoint(target->Position());
  if (v.z <= reach) return;  // behind the camera, or round it
  // Across and up the view in tangents of the angle off its axis. The narrowest screen in use
  // (4:3) is 1.33 times as wide as it is high, so its outer thirds start at 0.44 of the vertical
  // half-angle's tangent; a little inside that counts as the panel's side.
  const float half = std::tan(camera->fieldOfView * 0.5f * 0.017453293f);
  const float side = 0.35f * half;
  const float left = (v.x - reach) / v.z, right = (v.x + reach) / v.z;
  if (std::fabs(v.y) / v.z - reach / v.z > half) return;  // above or below the picture
  const bool onLeft = left<-side, onRight = right> side;
  if (side_ == Side::kLeft && onLeft && !onRight && rightFree)
    Place(Side::kRight);
  else if (side_ == Side::kRight && onRight && !onLeft)
    Place(Side::kLeft);
}

void MirrorPlacement::Place(Side side) {
  auto* rect = panel->GetComponent<engine::UiRect>();
  if (rect == nullptr) return;
  if (!homeKept_) {
    homeKept_ = true;
    homeMin_ = rect->offsetMin;
    homeMax_ = rect->offsetMax;
    homeAnchor_ = rect->anchorMin;
  }
  side_ = side;
  if (side == Side::kLeft) {
    rect->anchorMin = rect->anchorMax = homeAnchor_;
    rect->offsetMin = homeMin_;
    rect->offsetMax = homeMax_;
    return;
  }
  const engine::Vec2 size{homeMax_.x - homeMin_.x, homeMax_.y - homeMin_.y};
  rect->anchorMin = rect->anchorMax = engine::Vec2{1, 1};
  rect->offsetMin = {-rightInset - size.x * 0.5f, -rightTop - size.y * 0.5f};
  rect->offsetMax = {-rightInset + size.x * 0.5f, -rightTop + size.y * 0.5f};
}
