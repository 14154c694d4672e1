#include "scenes/PassengerFigure.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"

void PassengerFigure::Dress(engine::SceneObject& figure, const std::shared_ptr<engine::Material>& clothes,
                            const std::shared_ptr<engine::Material>& skin) {
  using engine::ShapeRenderer;
  figure.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kCylinder, engine::Vec3{0.45f, 1.35f, 0.45f},
                                     clothes, engine::Vec3{0, 0.68f, 0});
  figure.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::kSphere, engine::Vec3{0.3f, 0.3f, 0.3f}, skin,
                                     engine::Vec3{0, 1.55f, 0});
  figure.AddComponent<engine::Animator>();
}
