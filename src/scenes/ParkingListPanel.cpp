/*
 * Builds the parking level menu as a tree of UI objects, with the ParkingLevel component as the
 * hub the widgets talk to. Build makes the panel and that component first, because the level
 * buttons made by AddLevelWindow bind to it and are handed back to it in turn. A press on a level
 * button then goes straight to the component, while the back button acts on the panel alone.
 */
#include "scenes/ParkingListPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/levelselect/ParkingLevel.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// With both anchors on one point the rectangle keeps a fixed size, and offset places its centre,
// not a corner. The title, 900 x 60 at (0, -45), spans (-450, -75) to (450, -15) from the top
// middle.
SceneObject& Rect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<engine::UiRect>(anchor, anchor, Vec2{offset.x - size.x / 2, offset.y - size.y / 2},
                                 Vec2{offset.x + size.x / 2, offset.y + size.y / 2});
  return o;
}

}  // namespace

SceneObject& ParkingListPanel::AddLevelWindow(SceneObject& parent, ParkingLevel& list) {
  using namespace menu_widgets;
  SceneObject& body = Window(parent, "ParkingLevelWindow", Centered({0.5f, 0.5f}, {900, 520}, {0, -30}),
                             "PARKING LEVELS", Color::Rgb(230, 130, 30));
  for (int i = 0; i < ParkingLevel::kLevelCount; ++i) {
    const int n = i + 1;
    // Four rows of 92 px, 16 apart, in the 440 px under the title band; columns as in the career
    // lists.
    const float x = (static_cast<float>(i % 5) - 2.0f) * 168.0f;
    // Integer division gives the row: i = 7 is column 2, row 1, so x = 0 and y = 54, and the
    // button's centre lies at y = 18.
    const float y = 162.0f - 108.0f * static_cast<float>(i / 5);
    engine::Button& b =
        ButtonAt(body, "ParkingLevel" + std::to_string(n), Centered({0.5f, 0.5f}, {150, 92}, {x, y - 36.0f}),
                 std::to_string(n), colors::kButton, 44.0f);
    // The handler holds list by reference, so the component must outlive the buttons.
    b.BindInt([&list](int level) { list.StartParkingLevel(level); }, n, "ParkingLevel.StartParkingLevel");
    // Child 0 is the key's lip; child 1 the lock mark the open-level display hides.
    UiBuild::AddLockMark(b.Object(), 0.62f);
    // Pushed in level order, so index i holds the button of level i + 1.
    list.ParkingLvlBtn.push_back(&b.Object());
  }
  return body;
}

ParkingLevel& ParkingListPanel::Build(SceneObject& parent) {
  SceneObject& panel = parent.CreateChild("ParkingLevelList");
  panel.AddComponent<engine::UiRect>();
  UiBuild::AddScreenBacking(panel, Color::Rgb(20, 40, 70));
  auto& list = panel.AddComponent<ParkingLevel>();
  Rect(panel, "Title", {0.5f, 1}, {900, 60}, {0, -45})
      .AddComponent<engine::Text>("FREE RIDE", 52.0f, Color::White())
      .SetBold(true);
  Rect(panel, "Hint", {0.5f, 1}, {900, 34}, {0, -98})
      .AddComponent<engine::Text>("Park in the green bay. The first touch of an obstacle is forgiven.", 24.0f,
                                  Color::Rgb(220, 230, 245));
  AddLevelWindow(panel, list);
  SceneObject& back = Rect(panel, "BackButton", {0, 1}, {160, 64}, {110, -60});
  back.AddComponent<engine::Image>(Color::Rgb(255, 190, 40));
  back.AddComponent<engine::Text>("BACK", 28.0f, Color::Rgb(30, 30, 40)).SetBold(true);
  back.AddComponent<engine::Button>().Bind([&panel] { panel.SetActive(false); }, "ParkingLevelList.Hide");

  // The loading screen every list has; the parking list's load fills no bar, so its bar stays
  // empty until the level replaces the list.
  SceneObject& loading = *UiBuild::AddLoadingScreen(panel, "ParkingLoadingPanel", "ParkingLoadingBar").panel;
  list.LoadingPanel = &loading;
  // Hidden only once everything is laid out.
  panel.SetActive(false);
  return list;
}
