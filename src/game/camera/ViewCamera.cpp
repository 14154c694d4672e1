/*
 * Scans the live cameras and returns the winner.
 */
#include "game/camera/ViewCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

const engine::Camera* ViewCamera::Of(engine::Engine& engine) {
  const engine::Camera* best = nullptr;
  for (const engine::Camera* c : engine.LiveComponents<engine::Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    // With equal depths the camera met first stays, as the comparison is strict.
    if (best == nullptr || c->depth > best->depth) best = c;
  }
  return best;
}
