#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/render/Mat4.h"
#include "app/render/UiLayout.h"
#include "app/scene/EngineSpace.h"
#include "app/scene/SceneRenderAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "game/hud/BayMarker.h"
#include "game/hud/StopCue.h"
#include "scenes/FreeRideFixture.h"
#include "scenes/NewCityLevelFixture.h"

// The arrows the player steers by, the one over a parking bay and the one over the bus in a
// bus-stop level, stay in view: the rear mirror's panel and the first play's tip card never lie
// over them, on a wide phone, a 16:9 phone, a tablet and the desktop.

namespace {

struct Screen {
  int w, h;
};
const std::vector<Screen> kScreens = {{2400, 1080}, {1600, 720}, {1280, 720}, {1024, 768}};

// A screen box in window pixels, y up from the bottom edge.
using Box = app::PixelRect;

bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 1.0f &&
         std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 1.0f;
}

std::string Describe(const Box& b) {
  return "[" + std::to_string(static_cast<int>(b.x0)) + ".." + std::to_string(static_cast<int>(b.x1)) +
         " x " + std::to_string(static_cast<int>(b.y0)) + ".." + std::to_string(static_cast<int>(b.y1)) + "]";
}

// Where the shown boxes under root appear in the frame's view, clipped to the window; none when
// nothing of them is on screen, or a part of them is behind the camera.
std::optional<Box> OnScreen(const engine::SceneObject& root, const app::RenderFrame& frame, int w, int h) {
  const app::Mat4 proj =
      app::Mat4::Perspective(frame.camera.fovYDeg, static_cast<float>(w) / static_cast<float>(h),
                             frame.camera.nearPlane, frame.camera.farPlane);
  std::optional<Box> box;
  std::vector<const engine::SceneObject*> todo{&root};
  while (!todo.empty()) {
    const engine::SceneObject* o = todo.back();
    todo.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    for (std::size_t i = 0; i < o->ChildCount(); ++i) todo.push_back(o->Child(i));
    const auto* shape = o->GetComponent<engine::ShapeRenderer>();
    if (shape == nullptr || !shape->Enabled()) continue;
    // A mesh spans its own bounds; the simple shapes the unit cube.
    engine::Vec3 low{-0.5f, -0.5f, -0.5f}, high{0.5f, 0.5f, 0.5f};
    if (shape->GetMesh() != nullptr) shape->GetMesh()->Bounds(low, high);
    for (int c = 0; c < 8; ++c) {
      const engine::Vec3 corner{(c & 1 ? high.x : low.x) * shape->Size().x,
                                (c & 2 ? high.y : low.y) * shape->Size().y,
                                (c & 4 ? high.z : low.z) * shape->Size().z};
      const app::Vec3f view = frame.camera.view.TransformPoint(
          app::EngineSpace::Point(o->TransformPoint(shape->Offset() + corner)));
      // Round the camera (the bus under the arrow, the camera beside it) it is no longer a mark
      // on the screen to look for.
      if (view.z > -frame.camera.nearPlane) return std::nullopt;
      const app::Vec3f ndc = proj.TransformPoint(view);
      const float x = std::clamp((ndc.x * 0.5f + 0.5f) * static_cast<float>(w), 0.0f, static_cast<float>(w));
      const float y = std::clamp((ndc.y * 0.5f + 0.5f) * static_cast<float>(h), 0.0f, static_cast<float>(h));
      if (!box) box = Box{x, y, x, y};
      box = Box{std::min(box->x0, x), std::min(box->y0, y), std::max(box->x1, x), std::max(box->y1, y)};
    }
  }
  if (box && (box->Width() < 1.0f || box->Height() < 1.0f)) return std::nullopt;
  return box;
}

bool ClickNamed(engine::Engine& engine, const std::string& name) {
  for (engine::Button* b : engine.FindComponents<engine::Button>())
    if (b->Object().Name() == name && b->Object().ActiveInHierarchy()) return b->Click();
  return false;
}

// The window laid out as the game's loop lays it out, the cut-out strips included.
app::RenderFrame Laid(engine::Engine& engine, app::SceneRenderAdapter& adapter, const Screen& s) {
  const float side = app::SceneUiAdapter::SafeSidesFor(s.w, s.h);
  adapter.SetSafeSides(side, side);
  app::RenderFrame frame;
  adapter.Fill(engine, frame, s.w, s.h);
  return frame;
}

}  // namespace

// Parking levels whose bay lies well to the left and to the right of the start, driven by the
// autopilot with the mirror shown: wherever the arrow over the bay is, the mirror is not over it,
// nor over any button, and the arrow never fills the view. The mirror is seen on both sides (at the top left
// it hid the arrow while the bus turned towards a bay on the left).
TEST(ArrowInView, TheMirrorNeverHidesTheArrowOverTheParkingBay) {
  struct Case {
    int level;
    bool bayOnTheLeft;
  };
  for (const Case& c : {Case{6, false}, Case{7, true}, Case{11, true}}) {
    const int level = c.level;
    SCOPED_TRACE("parking level " + std::to_string(level));
    FreeRideFixture f(/*autoplay=*/true);
    f.Open(level);
    f.Seconds(0.5);
    ASSERT_TRUE(ClickNamed(f.engine, "MirrorButton"));
    int arrowSeen = 0, right = 0;
    for (int frame = 0; frame < 3000 && !f.Parking().Busisparked; frame += 5) {
      f.engine.RunFrames(5, FreeRideFixture::kFrame);
      auto* marker = f.engine.FindComponent<BayMarker>();
      if (marker == nullptr) break;
      for (const Screen& s : kScreens) {
        app::SceneRenderAdapter adapter;
        const app::RenderFrame laid = Laid(f.engine, adapter, s);
        ASSERT_TRUE(adapter.Ui().MirrorRect().has_value()) << "the mirror is shown";
        const Box mirror = app::UiLayout::Resolve(*adapter.Ui().MirrorRect(), static_cast<float>(s.w),
                                                  static_cast<float>(s.h), laid.uiScale);
        if (mirror.x0 > static_cast<float>(s.w) * 0.5f) ++right;
        for (const app::Clickable& c : laid.clickables) {
          const Box b =
              app::UiLayout::Resolve(c.rect, static_cast<float>(s.w), static_cast<float>(s.h), laid.uiScale);
          ASSERT_FALSE(Overlap(mirror, b))
              << s.w << "x" << s.h << " frame " << frame << ": the mirror " << Describe(mirror) << " covers "
              << adapter.ButtonAt(c.id)->Object().Name();
        }
        const auto arrow = OnScreen(marker->Object(), laid, s.w, s.h);
        if (!arrow) continue;
        ++arrowSeen;
        // Backing into the bay the camera passed through the arrow: the screen was all arrow.
        ASSERT_LT(arrow->Width(), static_cast<float>(s.w) * 0.3f)
            << s.w << "x" << s.h << " frame " << frame << ": the arrow fills the view " << Describe(*arrow);
        ASSERT_FALSE(Overlap(mirror, *arrow)) << s.w << "x" << s.h << " frame " << frame << ": the mirror "
                                              << Describe(mirror) << " hides the arrow " << Describe(*arrow);
      }
    }
    EXPECT_GT(arrowSeen, 100);
    if (c.bayOnTheLeft) {
      EXPECT_GT(right, 0) << "the mirror moved out of the way";
    }
  }
}

namespace {

// Where the first play's tip card lies, shown: its title, text and OK together.
std::optional<Box> TipCard(engine::Engine& engine, const Screen& s) {
  engine::SceneObject* card = engine.Find("HintCard");
  if (card == nullptr) return std::nullopt;
  card->SetActive(true);
  app::SceneRenderAdapter adapter;
  const app::RenderFrame laid = Laid(engine, adapter, s);
  card->SetActive(false);
  std::optional<Box> box;
  const auto add = [&](const app::UiRect& r) {
    const Box b = app::UiLayout::Resolve(r, static_cast<float>(s.w), static_cast<float>(s.h), laid.uiScale);
    box = box ? Box{std::min(box->x0, b.x0), std::min(box->y0, b.y0), std::max(box->x1, b.x1),
                    std::max(box->y1, b.y1)}
              : b;
  };
  for (const auto& t : adapter.Ui().Texts())
    if (t.object == "HintTitle" || t.object == "HintText") add(laid.ui[t.uiIndex].rect);
  for (const app::Clickable& c : laid.clickables)
    if (adapter.ButtonAt(c.id)->Object().Name() == "HintOkButton") add(c.rect);
  return box;
}

}  // namespace

namespace {

// Where the stop cue's line lies while it is shown.
std::optional<Box> CueLine(const Screen& s, const app::RenderFrame& laid,
                           const app::SceneRenderAdapter& adapter) {
  for (const auto& t : adapter.Ui().Texts())
    if (t.object == "StopCue")
      return app::UiLayout::Resolve(laid.ui[t.uiIndex].rect, static_cast<float>(s.w), static_cast<float>(s.h),
                                    laid.uiScale);
  return std::nullopt;
}

}  // namespace

// Bus-stop levels driven through their turns by the autopilot: the first play's tip card, wherever
// it would show, is never over the arrow over the bus (at the top right it reached the middle,
// where the arrow turned towards a corner on the right), nor is the stop cue's line under the
// countdown.
TEST(ArrowInView, NeitherTheTipCardNorTheCueLineHidesTheArrowOverTheBus) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE("bus-stop level " + std::to_string(level));
    NewCityLevelFixture f(/*autoplay=*/true);
    f.Open(level);
    int seen = 0, withLine = 0;
    for (int frame = 0; frame < 6000 && !f.Shown(f.Ui().lvlCompletePanel); frame += 10) {
      f.engine.RunFrames(10, NewCityLevelFixture::kFrame);
      engine::SceneObject* arrow = f.engine.Find("ArrowShape");
      if (arrow == nullptr || !arrow->ActiveInHierarchy()) continue;
      for (const Screen& s : kScreens) {
        const auto card = TipCard(f.engine, s);
        ASSERT_TRUE(card.has_value()) << "the level has its tip card";
        app::SceneRenderAdapter adapter;
        const app::RenderFrame laid = Laid(f.engine, adapter, s);
        const auto shown = OnScreen(*arrow, laid, s.w, s.h);
        if (!shown) continue;
        ++seen;
        ASSERT_FALSE(Overlap(*card, *shown)) << s.w << "x" << s.h << " frame " << frame << ": the tip card "
                                             << Describe(*card) << " hides the arrow " << Describe(*shown);
        const auto line = CueLine(s, laid, adapter);
        if (!line) continue;
        ++withLine;
        ASSERT_FALSE(Overlap(*line, *shown)) << s.w << "x" << s.h << " frame " << frame << ": the cue line "
                                             << Describe(*line) << " crosses the arrow " << Describe(*shown);
      }
    }
    EXPECT_GT(seen, 100);
    EXPECT_GT(withLine, 50);
  }
}

// Stopped past the first stop's bay, the arrow turns back to the stop and, tilted to face the
// camera, stands its tail up over the bus: it stays below the cue line ("Past the bay ..."),
// through a whole bob, on every screen (at 1280x720 its shaft reached behind the line's text).
TEST(ArrowInView, PastABayTheArrowPointingBackStaysBelowTheCueLine) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(1);
  f.Seconds(0.2);
  int seen = 0;
  for (float past : {6.0f, 9.0f, 15.0f, 30.0f, 60.0f}) {
    SCOPED_TRACE(std::to_string(past) + " m past the bay");
    f.PlaceAtFirstStop(past, 0.0f);
    f.Seconds(1.5);
    ASSERT_EQ(f.engine.FindComponent<StopCue>()->GetState(), StopCue::State::kPassed);
    for (int step = 0; step < 16; ++step) {
      f.Seconds(0.1);
      engine::SceneObject* arrow = f.engine.Find("ArrowShape");
      ASSERT_TRUE(arrow != nullptr && arrow->ActiveInHierarchy());
      for (const Screen& s : kScreens) {
        app::SceneRenderAdapter adapter;
        const app::RenderFrame laid = Laid(f.engine, adapter, s);
        const auto line = CueLine(s, laid, adapter);
        const auto shown = OnScreen(*arrow, laid, s.w, s.h);
        ASSERT_TRUE(line && shown) << s.w << "x" << s.h << ": the line and the arrow are both in view";
        ++seen;
        ASSERT_LT(shown->y1, line->y0) << s.w << "x" << s.h << ": the cue line " << Describe(*line)
                                       << " crosses the arrow " << Describe(*shown);
      }
    }
  }
  EXPECT_EQ(seen, 5 * 16 * static_cast<int>(kScreens.size()));
}
