#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace engine {
class SceneObject;
}

/// A person as the bus-stop levels draw one: legs and body in the clothes' colour, a head, and an
/// Animator whose "BusArrived" starts the walk. No collider, so a walking figure never counts as a
/// crash.
class PassengerFigure {
 public:
  static void Dress(engine::SceneObject& figure, const std::shared_ptr<engine::Material>& clothes,
                    const std::shared_ptr<engine::Material>& skin);
};
