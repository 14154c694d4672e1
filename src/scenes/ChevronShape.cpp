#include "scenes/ChevronShape.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/render/ShapeRenderer.h"

void ChevronShape::Add(engine::SceneObject& parent, const std::shared_ptr<engine::Material>& paint,
                       const engine::Vec3& barbSize, float tipZ, bool castsShadow, bool mainViewOnly) {
  // Each barb runs back from the tip at 45 degrees; its centre sits half a length (less half a
  // width, so the two overlap at the tip) back along that line.
  const float reach = 0.5f * (barbSize.z - barbSize.x) * 0.70710678f;
  for (float side : {-1.0f, 1.0f}) {
    engine::SceneObject& barb = parent.CreateChild(side < 0 ? "ChevronLeft" : "ChevronRight");
    barb.SetLocalPosition({side * reach, 0.0f, tipZ - reach});
    barb.SetLocalRotation(engine::Quat::AngleAxis(side * 135.0f, engine::Vec3::Up()));
    auto& shape =
        barb.AddComponent<engine::ShapeRenderer>(engine::ShapeRenderer::Shape::kBox, barbSize, paint);
    shape.castsShadow = castsShadow;
    shape.mainViewOnly = mainViewOnly;
  }
}
