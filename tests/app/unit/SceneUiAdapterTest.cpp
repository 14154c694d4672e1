/*
 * Checks the way from engine interface objects to what is drawn and clicked: rects are composed
 * inside their parents, elements are written to the frame in hierarchy order, and a hit in the
 * frame leads back to the engine button. Layout counts pixels from the bottom left, while pointer
 * positions count from the top left. Clickables carry ids that the adapter resolves for its latest
 * Fill, so drawing, hit test and click belong to the same layout. The ad overlay is added after
 * the Fill, and the space for a banner is reserved before it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/render/UiLayout.h"
#include "app/scene/AdOverlay.h"
#include "app/scene/SceneUiAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

using app::PixelRect;
using app::SceneUiAdapter;
using app::UiLayout;
using engine::Vec2;

namespace {

// Uses the smaller of the two window ratios as the interface scale, so offsets are plain pixels at
// 1280 x 720 and doubled at 2560 x 1440.
PixelRect At(const app::UiRect& r, float w = 1280, float h = 720) {
  return UiLayout::Resolve(r, w, h, std::min(w / 1280.0f, h / 720.0f));
}

void ExpectRect(const PixelRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(r.x0, x0, 1e-3f);
  EXPECT_NEAR(r.y0, y0, 1e-3f);
  EXPECT_NEAR(r.x1, x1, 1e-3f);
  EXPECT_NEAR(r.y1, y1, 1e-3f);
}

// Anchors and offsets of an engine rect (engine::UiRect is a component and cannot be copied).
struct R {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, offsetMin{0, 0}, offsetMax{0, 0};
};
// Both anchors are the same point, so the size comes from the offsets alone: 400 x 200 at the
// centre of a 1280 x 720 window covers 440 to 840 and 260 to 460.
R Centered(Vec2 anchor, Vec2 size) {
  return {anchor, anchor, {-size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2}};
}
// An R left empty has anchors 0 to 1 and no offsets, so it fills its parent.
app::UiRect In(const app::UiRect& parent, const R& r) {
  const engine::UiRect rect(r.anchorMin, r.anchorMax, r.offsetMin, r.offsetMax);
  return SceneUiAdapter::Compose(parent, rect);
}

struct UiFixture : ::testing::Test {
  engine::Engine engine;
  app::RenderFrame frame;
  SceneUiAdapter ui;

  // A null parent puts the element at the top of the active scene. The order of calls matters,
  // since the tests expect siblings to be drawn as they were created.
  engine::SceneObject& Element(engine::SceneObject* parent, const char* name, R r) {
    engine::SceneObject& o =
        parent != nullptr ? parent->CreateChild(name) : engine.ActiveScene().CreateObject(name);
    o.AddComponent<engine::UiRect>(r.anchorMin, r.anchorMax, r.offsetMin, r.offsetMax);
    return o;
  }
  // Starts from an empty frame, so what an earlier layout or the ad overlay added does not stay.
  // The adapter itself is kept, along with its reserved edges. Only the texture name Bar has an
  // id, 3.
  void Fill() {
    frame = app::RenderFrame{};
    ui.Fill(engine, frame, [](const std::string& n) { return n == "Bar" ? 3 : -1; });
  }
};

}  // namespace

TEST(SceneUiAdapterCompose, ChildRectsAreLaidOutInsideTheirParent) {
  struct Case {
    const char* what;
    R parent, child;
    float x0, y0, x1, y1;  // at 1280 x 720
  };
  // For the padded panel, the parent covers 100 to 1180 and 20 to 700; the child's anchor at 0.5
  // falls in the middle of that, at 640, and not at half of the window's width by itself.
  const Case cases[] = {
      {"stretch in stretch", {}, {}, 0, 0, 1280, 720},
      {"top-right corner button in the window",
       {},
       {{1, 1}, {1, 1}, {-74, -74}, {-10, -10}},
       1206,
       646,
       1270,
       710},
      {"centre of a fixed panel", Centered({0.5f, 0.5f}, {400, 200}), Centered({0.5f, 0.5f}, {100, 50}), 590,
       335, 690, 385},
      {"right half of a padded panel",
       {{0, 0}, {1, 1}, {100, 20}, {-100, -20}},
       {{0.5f, 0}, {1, 1}},
       640,
       20,
       1180,
       700},
      {"bottom strip of a top bar",
       {{0, 1}, {1, 1}, {0, -100}, {0, 0}},
       {{0, 0}, {1, 0}, {10, 0}, {-10, 30}},
       10,
       620,
       1270,
       650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const app::UiRect r = In(In(SceneUiAdapter::Window(), c.parent), c.child);
    ExpectRect(At(r), c.x0, c.y0, c.x1, c.y1);
  }
  // Twice the window: anchored parts follow the window, offsets the interface scale.
  const app::UiRect corner = In(SceneUiAdapter::Window(), {{1, 1}, {1, 1}, {-74, -74}, {-10, -10}});
  // The scale is 2 here, so the left edge is 2560 - 74 * 2 = 2412 and the bottom edge 1440 - 74 *
  // 2 = 1292.
  ExpectRect(At(corner, 2560, 1440), 2412, 1292, 2540, 1420);
}

TEST_F(UiFixture, ImagesTextsAndBarsAreDrawnInHierarchyOrderWithCanvasAlphaMultiplied) {
  engine::SceneObject& panel = Element(nullptr, "Panel", Centered({0.5f, 0.5f}, {400, 200}));
  panel.AddComponent<engine::Image>(engine::Color::Rgb(0, 0, 0, 0.5f));
  panel.AddComponent<engine::CanvasGroup>(0.5f);
  engine::SceneObject& bar = Element(&panel, "Bar", {{0, 0}, {1, 0}, {10, 10}, {-10, 30}});
  auto& fill = bar.AddComponent<engine::Image>(engine::Color::White(), "Bar");
  fill.SetFillMethod(engine::Image::Fill::kHorizontal);
  fill.SetFillAmount(0.25f);
  bar.AddComponent<engine::CanvasGroup>(0.5f);
  engine::SceneObject& label = Element(&panel, "Cash", {{0, 1}, {1, 1}, {0, -40}, {0, 0}});
  auto& text = label.AddComponent<engine::Text>("Cash: 120", 30.0f, engine::Color::Rgb(255, 200, 0));
  text.SetAlignment(engine::Text::Align::kLeft);
  text.SetBold(true);
  Element(&panel, "Gone", {}).AddComponent<engine::Text>("hidden").Object().SetActive(false);
  Fill();

  ASSERT_EQ(frame.ui.size(), 3u);
  EXPECT_EQ(frame.ui[0].kind, app::UiKind::kPanel);
  // This is the canvas group's alpha alone; the 0.5 in the panel's colour is not multiplied into
  // it.
  EXPECT_FLOAT_EQ(frame.ui[0].alpha, 0.5f);
  ExpectRect(At(frame.ui[0].rect), 440, 260, 840, 460);
  EXPECT_EQ(frame.ui[1].kind, app::UiKind::kImage);
  EXPECT_FLOAT_EQ(frame.ui[1].fillAmount, 0.25f);
  EXPECT_EQ(frame.ui[1].fillDirection, app::FillDirection::kLeftToRight);
  EXPECT_EQ(frame.ui[1].textureId, 3);
  EXPECT_FLOAT_EQ(frame.ui[1].alpha, 0.25f) << "product of both groups";
  // The bar is inset from its panel, not from the window: 440 + 10 = 450 to 840 - 10 = 830, and
  // 260 + 10 = 270 to 260 + 30 = 290. The fill amount leaves the rect at its full width.
  ExpectRect(At(frame.ui[1].rect), 450, 270, 830, 290);
  EXPECT_EQ(frame.ui[2].kind, app::UiKind::kText);
  EXPECT_EQ(frame.ui[2].text, "Cash: 120");
  EXPECT_FLOAT_EQ(frame.ui[2].fontSizePx, 30.0f);
  EXPECT_EQ(frame.ui[2].align, app::TextAlign::kLeft);
  EXPECT_TRUE(frame.ui[2].bold);
  EXPECT_TRUE(frame.clickables.empty());

  panel.SetActive(false);
  Fill();
  EXPECT_TRUE(frame.ui.empty()) << "an inactive panel hides its subtree";
}

TEST_F(UiFixture, ButtonsAreClickableWhereTheyAreDrawnAndRunTheirBinding) {
  engine::SceneObject& pause = Element(nullptr, "Pause", {{1, 1}, {1, 1}, {-74, -74}, {-10, -10}});
  pause.AddComponent<engine::Image>(engine::Color::Rgb(240, 140, 20));
  int pauses = 0;
  pause.AddComponent<engine::Button>().Bind([&] { ++pauses; }, "CityUIManager.OnPauseClick");
  engine::SceneObject& menu = Element(nullptr, "Menu", {{0, 0}, {0, 0}, {10, 10}, {210, 70}});
  auto& labelled = menu.AddComponent<engine::Button>();
  labelled.SetLabel("Menu");
  int menus = 0;
  labelled.Bind([&] { ++menus; });
  Fill();

  ASSERT_EQ(frame.clickables.size(), 2u);
  // The pointer is given from the top-left, as the window system reports it.
  const auto hit = UiLayout::HitTest(frame.clickables, 1240, 40, 1280, 720, 1.0f);
  ASSERT_TRUE(hit.has_value());
  ASSERT_NE(ui.ButtonAt(*hit), nullptr);
  EXPECT_TRUE(ui.ButtonAt(*hit)->Click());
  EXPECT_EQ(pauses, 1);
  const auto menuHit = UiLayout::HitTest(frame.clickables, 100, 680, 1280, 720, 1.0f);
  ASSERT_TRUE(menuHit.has_value());
  ui.ButtonAt(*menuHit)->Click();
  EXPECT_EQ(menus, 1);
  // With two buttons the valid ids are 0 and 1, so the values just outside that range must give
  // null.
  EXPECT_EQ(ui.ButtonAt(-1), nullptr);
  EXPECT_EQ(ui.ButtonAt(2), nullptr);
  // The labelled button without a picture gets a plate and its label.
  ASSERT_EQ(frame.ui.size(), 3u);
  EXPECT_EQ(frame.ui[2].text, "Menu");

  // A group that lets the pointer through, and an inactive object, leave nothing to click.
  pause.AddComponent<engine::CanvasGroup>(1.0f, false);
  menu.SetActive(false);
  Fill();
  EXPECT_TRUE(frame.clickables.empty());
}

TEST(AdOverlay, TheFullScreenAdCoversTheSceneAndItsCloseButtonSitsTopRight) {
  app::RenderFrame frame;
  // A scene clickable that covers the whole window and would answer at every point if the ad did
  // not take precedence over it.
  frame.clickables.push_back({0, SceneUiAdapter::Window()});
  platform::PresentedAd ad{platform::PresentedAdKind::kInterstitial, "unit-7", 4.2};
  platform::DesktopDisplayAdNetwork::VisibleBanner banner{"banner-1", platform::BannerSize::kStandard,
                                                          platform::AdPosition::kBottom};
  app::AdOverlay::Add(frame, ad, banner);
  EXPECT_EQ(UiLayout::HitTest(frame.clickables, 1230, 50, 1280, 720, 1), app::AdOverlay::kCloseButton);
  EXPECT_EQ(UiLayout::HitTest(frame.clickables, 300, 300, 1280, 720, 1), app::AdOverlay::kAdBackground)
      << "the scene's buttons below are not reachable";
  bool countdown = false, placementShown = false;
  for (const auto& e : frame.ui) {
    // The remaining 4.2 seconds are rounded up, so the text reads 5 and does not reach 0 while
    // time is left.
    countdown = countdown || e.text == "Closes in 5 s";
    placementShown = placementShown || e.text.find("unit-7") != std::string::npos;
  }
  EXPECT_TRUE(countdown);
  EXPECT_FALSE(placementShown) << "the placement is configuration, not for the player";
  // A standard banner is 320 x 50 here, centred at (1280 - 320) / 2 = 480. The adaptive one below
  // takes the full width and is 60 high.
  ExpectRect(At(app::AdOverlay::BannerRect(platform::BannerSize::kStandard, platform::AdPosition::kBottom)),
             480, 0, 800, 50);
  ExpectRect(At(app::AdOverlay::BannerRect(platform::BannerSize::kStandard, platform::AdPosition::kTopRight)),
             960, 670, 1280, 720);
  ExpectRect(
      At(app::AdOverlay::BannerRect(platform::BannerSize::kAnchoredAdaptive, platform::AdPosition::kTop)), 0,
      660, 1280, 720);
}

// A banner at the bottom (or top) edge takes a strip the interface keeps clear: a control laid out
// at the bottom edge moves up above the banner, and its click lands where it is drawn.
TEST_F(UiFixture, TheInterfaceIsLaidOutClearOfTheBannerAndReadsAdvertisement) {
  engine::SceneObject& stop = Element(nullptr, "Stop", {{0, 0}, {0, 0}, {20, 10}, {130, 66}});
  int stops = 0;
  stop.AddComponent<engine::Button>().Bind([&] { ++stops; });
  using Banner = platform::DesktopDisplayAdNetwork::VisibleBanner;
  // bottom and top are the heights the interface must keep free. A banner in a corner reserves the
  // strip over the whole width, and a centred one reserves nothing.
  struct Case {
    std::optional<Banner> banner;
    float bottom, top;
  } cases[] = {
      {std::nullopt, 0, 0},
      {Banner{"unit-1", platform::BannerSize::kAnchoredAdaptive, platform::AdPosition::kBottom}, 60, 0},
      {Banner{"unit-1", platform::BannerSize::kStandard, platform::AdPosition::kBottomLeft}, 50, 0},
      {Banner{"unit-1", platform::BannerSize::kStandard, platform::AdPosition::kTop}, 0, 50},
      {Banner{"unit-1", platform::BannerSize::kStandard, platform::AdPosition::kCenter}, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that BannerEdges writes both values, including zeros when there is no
    // banner.
    float bottom = -1, top = -1;
    app::AdOverlay::BannerEdges(c.banner, bottom, top);
    EXPECT_EQ(bottom, c.bottom);
    EXPECT_EQ(top, c.top);
    // The edges take effect when the layout is made, so they must be set before Fill.
    ui.SetReservedEdges(bottom, top);
    Fill();
    ASSERT_EQ(frame.clickables.size(), 1u);
    // The button hangs from the bottom edge, so only the bottom strip moves it; a banner at the
    // top leaves it where it was.
    ExpectRect(At(frame.clickables[0].rect), 20, 10 + c.bottom, 130, 66 + c.bottom);
    if (c.banner && c.bottom > 0) {
      app::AdOverlay::Add(frame, std::nullopt, c.banner);
      // Just above the banner, at the control's old place: the control answers, not the banner.
      const auto hit = UiLayout::HitTest(frame.clickables, 60, 720 - (c.bottom + 20), 1280, 720, 1.0f);
      ASSERT_TRUE(hit.has_value());
      ui.ButtonAt(*hit)->Click();
      bool neutral = false, unitShown = false;
      for (const auto& e : frame.ui) {
        neutral = neutral || e.text == "Advertisement";
        unitShown = unitShown || e.text.find("unit-1") != std::string::npos;
      }
      EXPECT_TRUE(neutral);
      EXPECT_FALSE(unitShown) << "the ad-unit id is configuration, not for the player";
    }
  }
  // Two of the five cases reserve a bottom strip, and each of them clicks the button once.
  EXPECT_EQ(stops, 2);
}
