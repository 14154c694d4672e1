/*
 * Builds small engine scenes, lets the adapter fill a render frame from them, and checks the
 * camera, meshes, sun, sky, interface scale and continuity that come out. The checks rest on one
 * rule: engine space and renderer space differ by the sign of z, so a point is mirrored on its way
 * into the view matrix and expected world positions are mirrored too. The fixture keeps one
 * adapter and one frame, and the frame describes the scene only as it was at the latest Fill. A
 * test that changes the scene therefore has to fill again before it reads the frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scene/SceneRenderAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

using app::SceneRenderAdapter;
using app::Vec3f;
using engine::Quat;
using engine::Vec3;

namespace {

// The adapter's callback turns a texture name into an id: BusPaint becomes 7 and other names -1,
// so a test can tell a name that was passed on from one that was not.
struct SceneFixture : ::testing::Test {
  engine::Engine engine;
  app::RenderFrame frame;
  SceneRenderAdapter adapter{[](const std::string& name) { return name == "BusPaint" ? 7 : -1; }};

  engine::SceneObject& Object(const char* name) { return engine.ActiveScene().CreateObject(name); }
  // The Camera is returned by reference, so a test can change or disable it after it has been
  // placed; its object is reached through Object().
  engine::Camera& CameraAt(const char* name, Vec3 at, Quat rotation, int depth = 0) {
    engine::SceneObject& o = Object(name);
    o.SetPositionAndRotation(at, rotation);
    auto& c = o.AddComponent<engine::Camera>();
    c.depth = depth;
    return c;
  }
  // Takes a point in engine space and fills the frame again first, so camera changes made since
  // the last call count. Only z is negated, because the view matrix expects renderer space.
  Vec3f InView(Vec3 worldPoint) {
    adapter.Fill(engine, frame, 1280, 720);
    return frame.camera.view.TransformPoint({worldPoint.x, worldPoint.y, -worldPoint.z});
  }
};

}  // namespace

// The engine's cameras look along +z with +x on their right; the renderer's view looks down -z.
TEST_F(SceneFixture, TheViewPutsWhatIsAheadInFrontAndWhatIsOnTheRightOnTheRight) {
  struct Case {
    const char* what;
    Quat rotation;
    Vec3 ahead, right;
  };
  // The points follow from the turn: 90 degrees about up carries forward from +z to +x and right
  // from +x to -z, hence (10, 0, 0) ahead and (10, 0, -3) on the right. For the pitch, 10 forward
  // at 30 degrees down drops 10 * tan(30) = 5.7735.
  const Case cases[] = {
      {"facing +z", Quat::Identity(), {0, 0, 10}, {3, 0, 10}},
      {"turned 90 degrees: facing +x", Quat::AngleAxis(90, Vec3::Up()), {10, 0, 0}, {10, 0, -3}},
      {"turned 180 degrees: facing -z", Quat::AngleAxis(180, Vec3::Up()), {0, 0, -10}, {-3, 0, -10}},
      {"pitched down 30 degrees", Quat::AngleAxis(30, Vec3::Right()), {0, -5.7735f, 10}, {3, -5.7735f, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case leaves exactly one camera in the scene, so a camera from an
    // earlier case cannot be the one chosen.
    engine::Engine fresh;
    fresh.ActiveScene().CreateObject("Cam").AddComponent<engine::Camera>();
    fresh.Find("Cam")->SetRotation(c.rotation);
    adapter.Fill(fresh, frame, 1280, 720);
    const Vec3f ahead = frame.camera.view.TransformPoint({c.ahead.x, c.ahead.y, -c.ahead.z});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-3f);
    // The points ahead lie 10 to 11.5 units away, so -5 leaves room for rounding and still fails
    // if the sign of z is wrong. The bound of 2 for the right side works the same way against an
    // offset of 3.
    EXPECT_LT(ahead.z, -5.0f) << "in front of the camera";
    const Vec3f right = frame.camera.view.TransformPoint({c.right.x, c.right.y, -c.right.z});
    EXPECT_GT(right.x, 2.0f) << "on the right of the screen";
    // The opposite point through the camera at the origin. Negating all three engine coordinates
    // and then mirroring z leaves z as +ahead.z.
    const Vec3f behind = frame.camera.view.TransformPoint({-c.ahead.x, -c.ahead.y, c.ahead.z});
    EXPECT_GT(behind.z, 5.0f) << "behind the camera";
  }
}

// The disabled camera (depth 5) and the one on an inactive object (depth 9) both outrank High
// (depth 2), so a choice by depth alone would fail. Each camera stands at a different z, which
// lets the view distance show which one was used.
TEST_F(SceneFixture, TheEnabledActiveCameraWithTheHighestDepthIsUsed) {
  CameraAt("Low", {0, 0, 0}, Quat::Identity(), 0);
  engine::Camera& high = CameraAt("High", {0, 0, -50}, Quat::Identity(), 2);
  engine::Camera& off = CameraAt("Disabled", {0, 0, -90}, Quat::Identity(), 5);
  off.SetEnabled(false);
  CameraAt("Inactive", {0, 0, -70}, Quat::Identity(), 9).Object().SetActive(false);
  high.fieldOfView = 45.0f;
  high.skyTop = engine::Color::Rgb(10, 20, 200);
  EXPECT_EQ(SceneRenderAdapter::ViewCamera(engine), &high);
  // High stands at z = -50 and faces +z, so the origin is 50 units ahead of it, which is -50 in
  // view space.
  EXPECT_NEAR(InView({0, 0, 0}).z, -50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(frame.camera.fovYDeg, 45.0f);
  EXPECT_FLOAT_EQ(frame.camera.position.z, 50.0f) << "mirrored into the renderer's space";
  EXPECT_FLOAT_EQ(frame.sky.top.b, 200.0f / 255.0f);
  high.Object().SetActive(false);
  // Only Low is still usable. It stands at the origin, so the point at z = 10 appears at -10; High
  // would have given -60.
  EXPECT_NEAR(InView({0, 0, 10}).z, -10.0f, 1e-3f) << "falls back to the next camera";
}

// Every corner of the drawn unit shape lands where the engine places the shape's corner.
TEST_F(SceneFixture, ShapesArePlacedByPoseScaleOffsetAndSize) {
  engine::SceneObject& parent = Object("Parent");
  parent.SetLocalScale({2, 2, 2});  // uniform: a rotated child of a stretched parent would be skewed
  engine::SceneObject& o = parent.CreateChild("Box");
  o.SetPositionAndRotation({4, 1, 9}, Quat::FromEuler(10, 35, 0));
  o.SetLocalScale({1, 3, 1});
  const Vec3 size{2.5f, 2.0f, 12.0f};
  const Vec3 offset{0, 1.5f, 0.5f};
  auto paint = engine::Material::Make("BusBody", engine::Color::Rgb(230, 170, 30), "BusPaint");
  o.AddComponent<engine::ShapeRenderer>(engine::ShapeRenderer::Shape::kBox, size, paint, offset).castsShadow =
      false;
  adapter.Fill(engine, frame, 1280, 720);
  ASSERT_EQ(frame.meshes.size(), 1u);
  const app::MeshDraw& d = frame.meshes[0];
  EXPECT_EQ(d.material.textureId, 7);
  EXPECT_FLOAT_EQ(d.material.color.g, 170.0f / 255.0f);
  EXPECT_FALSE(d.castsShadow);
  // The unit shape reaches from -0.5 to 0.5 on each axis, and size and offset apply before the
  // object's own transform. For sy = 0.5 the local y is 1.5 + 2 * 0.5 = 2.5, which TransformPoint
  // then scales, rotates and moves.
  for (float sx : {-0.5f, 0.5f}) {
    for (float sy : {-0.5f, 0.5f}) {
      for (float sz : {-0.5f, 0.5f}) {
        const Vec3 local{offset.x + size.x * sx, offset.y + size.y * sy, offset.z + size.z * sz};
        const Vec3 world = o.TransformPoint(local);
        // The drawn corner at renderer z = -sz is the engine corner at sz, mirrored.
        const Vec3f drawn = d.world.TransformPoint({sx, sy, -sz});
        EXPECT_NEAR(drawn.x, world.x, 1e-3f);
        EXPECT_NEAR(drawn.y, world.y, 1e-3f);
        EXPECT_NEAR(drawn.z, -world.z, 1e-3f);
      }
    }
  }
  // A mirrored (negative) determinant would turn the faces inside out under back-face culling.
  const auto& m = d.world;
  // Determinant of the upper left 3x3 part, expanded along the first row; the translation in
  // column 3 plays no part. Mirroring z on both the shape's side and the world's side cancels out,
  // so the sign stays positive for positive scales.
  const float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                    m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                    m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
  EXPECT_GT(det, 0.0f);
}

// Four renderers share one material, but one sits on an inactive object and one is itself
// disabled, so two draws remain, in the order their objects were created.
TEST_F(SceneFixture, OnlyEnabledRenderersOnActiveObjectsAreDrawnAndRepaintingASharedMaterialShows) {
  auto shared = engine::Material::Make("Paint", engine::Color::Rgb(255, 0, 0));
  const auto shape = engine::ShapeRenderer::Shape::kSphere;
  Object("Shown").AddComponent<engine::ShapeRenderer>(shape, Vec3{1, 1, 1}, shared);
  Object("AlsoShown")
      .AddComponent<engine::ShapeRenderer>(engine::ShapeRenderer::Shape::kCylinder, Vec3{1, 1, 1}, shared);
  Object("Hidden").AddComponent<engine::ShapeRenderer>(shape, Vec3{1, 1, 1}, shared);
  engine.Find("Hidden")->SetActive(false);
  Object("Off").AddComponent<engine::ShapeRenderer>(shape, Vec3{1, 1, 1}, shared).SetEnabled(false);
  adapter.Fill(engine, frame, 1280, 720);
  ASSERT_EQ(frame.meshes.size(), 2u);
  EXPECT_EQ(frame.meshes[0].shape, app::MeshShape::kSphere);
  EXPECT_EQ(frame.meshes[1].shape, app::MeshShape::kCylinder);
  EXPECT_EQ(frame.meshes[0].material.textureId, -1);
  // The colour is changed through the shared pointer after the first Fill. The second Fill has to
  // read the material afresh, and both draws must show the change.
  shared->color = engine::Color::Rgb(0, 0, 255);
  adapter.Fill(engine, frame, 1280, 720);
  EXPECT_FLOAT_EQ(frame.meshes[0].material.color.b, 1.0f);
  EXPECT_FLOAT_EQ(frame.meshes[1].material.color.r, 0.0f);
}

TEST_F(SceneFixture, TheSunShinesAlongItsObjectsForwardAxis) {
  engine::SceneObject& sun = Object("Sun");
  sun.SetRotation(Quat::LookRotation({0.3f, -1.0f, 0.6f}));
  auto& light = sun.AddComponent<engine::Light>();
  light.intensity = 0.5f;
  adapter.Fill(engine, frame, 1280, 720);
  // Both sides are normalized because the vector given to LookRotation is not of unit length, and
  // only the direction matters. The light's z is mirrored like that of a point.
  const Vec3f d = app::Normalize(frame.sun.direction);
  const Vec3 want = Vec3{0.3f, -1.0f, 0.6f}.Normalized();
  EXPECT_NEAR(d.x, want.x, 1e-4f);
  EXPECT_NEAR(d.y, want.y, 1e-4f);
  EXPECT_NEAR(d.z, -want.z, 1e-4f);
  // The light's colour is left at its default, so the red of 0.5 shows the intensity multiplied
  // in.
  EXPECT_FLOAT_EQ(frame.sun.color.r, 0.5f);
}

// The scale is the smaller of width / 1280 and height / 720: 1280 x 1440 gives min(1, 2) = 1 and
// 2560 x 720 gives min(2, 1) = 1. A width of zero must give 1, not a scale of 0.
TEST(SceneRenderAdapter, TheInterfaceScaleFitsTheReferenceLayoutIntoTheWindow) {
  EXPECT_FLOAT_EQ(SceneRenderAdapter::UiScaleFor(1280, 720), 1.0f);
  EXPECT_FLOAT_EQ(SceneRenderAdapter::UiScaleFor(2560, 1440), 2.0f);
  EXPECT_FLOAT_EQ(SceneRenderAdapter::UiScaleFor(1280, 1440), 1.0f) << "a tall window keeps the width";
  EXPECT_FLOAT_EQ(SceneRenderAdapter::UiScaleFor(2560, 720), 1.0f) << "a wide window keeps the height";
  EXPECT_FLOAT_EQ(SceneRenderAdapter::UiScaleFor(0, 720), 1.0f);
}

TEST_F(SceneFixture, MeshRenderersHandTheirMeshAndHintsToTheFrameAndEmptyOnesDrawNothing) {
  auto paint = engine::Material::Make("Paint", engine::Color::White());
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices.resize(3);
  mesh->indices = {0, 1, 2};
  auto& r = Object("Prop").AddComponent<engine::ShapeRenderer>(mesh, paint, Vec3{0, 1, 0});
  r.staticGeometry = true;
  r.contactShadow = true;
  Object("NoMesh").AddComponent<engine::ShapeRenderer>(std::shared_ptr<const engine::Mesh>{}, paint);
  adapter.Fill(engine, frame, 1280, 720);
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].shape, app::MeshShape::kCustom);
  // The frame refers to the mesh by plain pointer and does not keep it alive, so the mesh has to
  // outlive any use of the frame.
  EXPECT_EQ(frame.meshes[0].mesh, mesh.get());
  EXPECT_TRUE(frame.meshes[0].isStatic);
  EXPECT_TRUE(frame.meshes[0].contactShadow);
  // The offset places the mesh (its own units, size 1).
  EXPECT_FLOAT_EQ(frame.meshes[0].world.At(1, 3), 1.0f);
}

// The renderer shows the last frame's world only within one scene and while game time runs.
TEST_F(SceneFixture, ContinuityTellsTheSceneApartAndPausedTimeFromRunningTime) {
  // LoadSceneNow finds a scene by its catalogue name, so Street has to be registered before it is
  // loaded below.
  engine.Catalogue().Add(
      {"Street", nullptr, [](engine::Scene& s, const engine::ScenePayload&) { s.CreateObject("Road"); }});
  const app::FrameContinuity running = SceneRenderAdapter::ContinuityOf(engine, false, false);
  EXPECT_FALSE(running.paused || running.suspended || running.fresh);
  // The pause menus slow time to a crawl; the loop's own facts pass through.
  engine.SetTimeScale(0.001f);
  // A time scale of 0.001 must already count as paused, so a comparison with exactly zero would
  // not be enough. The scene value stays the same here, since only time changed, and differs once
  // another scene is loaded.
  const app::FrameContinuity paused = SceneRenderAdapter::ContinuityOf(engine, true, true);
  EXPECT_TRUE(paused.paused && paused.suspended && paused.fresh);
  EXPECT_EQ(paused.scene, running.scene);
  engine.SetTimeScale(1.0f);
  ASSERT_TRUE(engine.LoadSceneNow("Street"));
  const app::FrameContinuity next = SceneRenderAdapter::ContinuityOf(engine, false, false);
  EXPECT_NE(next.scene, running.scene);
  EXPECT_FALSE(next.paused);
}
