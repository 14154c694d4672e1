#include "game/camera/StopViewCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void StopViewCamera::OnActivate() {
  // No active bus (a level without one): the camera stays where it is.
  engine::SceneObject* bus = GetEngine().FindWithTag("Player");
  if (bus == nullptr) return;
  Object().SetPosition(bus->TransformPoint(offset));
  Object().LookAt(bus->TransformPoint(lookAt));
}
