/*
 * Checks when the rear mirror's picture is added to a frame, where it lies and which camera it
 * uses. The fixture builds a scene with a bus and a mirror panel; its Fill lays out the HUD and
 * then lets RearMirror add the inset. Engine, frame and adapter last through a whole test, so what
 * one Fill leaves behind is there for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/render/UiLayout.h"
#include "app/scene/RearMirror.h"
#include "app/scene/SceneRenderAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

using app::RearMirror;
using engine::Vec2;

namespace {

// A bus tagged "Player" and the HUD's mirror panel, 360 x 110 at the top centre as the levels lay
// it out.
struct MirrorFixture : ::testing::Test {
  engine::Engine engine;
  app::RenderFrame frame;
  app::SceneRenderAdapter adapter{[](const std::string&) { return -1; }};
  engine::SceneObject* bus = nullptr;
  engine::SceneObject* panel = nullptr;

  MirrorFixture() {
    bus = &engine.ActiveScene().CreateObject("Bus");
    bus->SetTag("Player");
    bus->SetPositionAndRotation({10, 0, 20}, engine::Quat::AngleAxis(30.0f, engine::Vec3::Up()));
    panel = &engine.ActiveScene().CreateObject("BackMirror");
    // Both anchors are the top centre, so the offsets alone give the size, with the panel's top
    // edge 60 below the screen's.
    panel->AddComponent<engine::UiRect>(Vec2{0.5f, 1}, Vec2{0.5f, 1}, Vec2{-180, -170}, Vec2{180, -60});
    panel->AddComponent<engine::Image>(engine::Color::Rgb(40, 50, 60), RearMirror::kPicture);
  }
  void Fill(bool suspended, int w = 1280, int h = 720) {
    // Must come before AddTo, which is handed the frame and adapter filled here.
    adapter.Fill(engine, frame, w, h);
    RearMirror::AddTo(frame, engine, adapter, w, h, suspended);
  }
};

}  // namespace

TEST_F(MirrorFixture, TheInsetFillsThePanelLessItsFrameWithTheMirroredViewBehindTheBus) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Fill(false, w, h);
    ASSERT_TRUE(frame.inset.has_value());
    const app::PixelRect r = app::UiLayout::Resolve(*adapter.Ui().MirrorRect(), static_cast<float>(w),
                                                    static_cast<float>(h), frame.uiScale);
    // kFrame is taken off after the panel is resolved to window pixels, so the border is equally
    // thick at both sizes.
    EXPECT_EQ(frame.inset->x, static_cast<int>(r.x0) + RearMirror::kFrame);
    EXPECT_EQ(frame.inset->y, static_cast<int>(r.y0) + RearMirror::kFrame);
    EXPECT_EQ(frame.inset->width, static_cast<int>(r.Width()) - 2 * RearMirror::kFrame);
    EXPECT_EQ(frame.inset->height, static_cast<int>(r.Height()) - 2 * RearMirror::kFrame);
    EXPECT_TRUE(frame.inset->mirrored);
    // The same camera as Camera gives, flipped left to right.
    const auto camera = RearMirror::Camera(engine);
    ASSERT_TRUE(camera.has_value());
    EXPECT_EQ(frame.inset->camera.view.m, RearMirror::Mirrored(*camera).view.m);
    // Without this, a Mirrored that changed nothing would pass the check above.
    EXPECT_NE(frame.inset->camera.view.m, camera->view.m);
  }
}

TEST_F(MirrorFixture, NoInsetUnderAFullScreenAdWithTheMirrorHiddenOrWithoutABus) {
  struct Case {
    const char* what;
    bool suspended, panelShown, busShown;
  };
  // Each row breaks just one of the three conditions, so each must be enough by itself to drop the
  // inset.
  const Case cases[] = {
      {"a full-screen ad covers the game", true, true, true},
      {"the mirror is switched off", false, false, true},
      {"no bus in the scene", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts an inset in the frame first; otherwise the check after the second Fill could pass on a
    // frame that never had one.
    Fill(false);
    ASSERT_TRUE(frame.inset.has_value()) << "shown the frame before";
    panel->SetActive(c.panelShown);
    bus->SetActive(c.busShown);
    Fill(c.suspended);
    EXPECT_FALSE(frame.inset.has_value()) << "a picture left from the frame before would be drawn again";
    // The next case starts by expecting an inset, which needs both objects active again.
    panel->SetActive(true);
    bus->SetActive(true);
  }
}
