#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace engine {
class SceneObject;
}

/// A person as the levels draw one, 1.7 m tall: head with hair, body and hips in the clothes'
/// colour, and legs and arms on pivots at the hips and shoulders that FigureWalk swings while the
/// figure moves; a soft contact shadow at the feet; and an Animator whose "BusArrived" starts the
/// walk. No collider, so a walking figure never counts as a crash.
///
/// Children of the figure, in order: "Body", "LegL", "LegR", "ArmL", "ArmR", "ContactShadow".
class PassengerFigure {
 public:
  static void Dress(engine::SceneObject& figure, const std::shared_ptr<engine::Material>& clothes,
                    const std::shared_ptr<engine::Material>& skin);
};
