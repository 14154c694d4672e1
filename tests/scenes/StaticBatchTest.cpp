#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ShapeRenderer.h"
#include "scenes/StaticBatch.h"

TEST(StaticBatch, BuiltCellsAreStaticReleasableAndHoldNoSlack) {
  engine::Engine e;
  engine::SceneObject& city = e.ActiveScene().CreateObject("City");
  StaticBatch batch(60.0f);
  const auto brick = engine::Material::Make("Brick", engine::Color::White());
  // Many boxes in one cell and one in the next: two merged meshes.
  for (int i = 0; i < 37; ++i) {
    batch.Kit(brick, {static_cast<float>(i), 0, 5})
        .Box({static_cast<float>(i), 0, 5}, {1, 1, 1}, engine::Color::White());
  }
  batch.Kit(brick, {70, 0, 5}).Box({70, 0, 5}, {1, 1, 1}, engine::Color::White());
  engine::SceneObject& root = batch.Build(city, "Streets");
  ASSERT_EQ(root.ChildCount(), 2u);
  for (std::size_t c = 0; c < root.ChildCount(); ++c) {
    const auto* r = root.Child(c)->GetComponent<engine::ShapeRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->staticGeometry);
    const engine::Mesh& mesh = *r->GetMesh();
    // Nothing changes a merged cell: the renderer may free this copy once it has its own.
    EXPECT_TRUE(mesh.releasable);
    EXPECT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.vertices.capacity(), mesh.vertices.size());
    EXPECT_EQ(mesh.indices.capacity(), mesh.indices.size());
  }
}
