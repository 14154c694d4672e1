#include "scenes/ParkingListPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/levelselect/ParkingLevel.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

SceneObject& Rect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<engine::UiRect>(anchor, anchor, Vec2{offset.x - size.x / 2, offset.y - size.y / 2},
                                 Vec2{offset.x + size.x / 2, offset.y + size.y / 2});
  return o;
}

}  // namespace

ParkingLevel& ParkingListPanel::Build(SceneObject& parent) {
  SceneObject& panel = parent.CreateChild("ParkingLevelList");
  panel.AddComponent<engine::UiRect>();
  UiBuild::AddScreenBacking(panel, Color::Rgb(20, 40, 70));
  auto& list = panel.AddComponent<ParkingLevel>();
  Rect(panel, "Title", {0.5f, 1}, {900, 80}, {0, -70})
      .AddComponent<engine::Text>("FREE RIDE - PARKING", 56.0f, Color::White())
      .SetBold(true);
  Rect(panel, "Hint", {0.5f, 1}, {900, 40}, {0, -125})
      .AddComponent<engine::Text>("Park in the green bay. The first touch of an obstacle is forgiven.", 26.0f,
                                  Color::Rgb(220, 230, 245));
  constexpr float kSize = 150.0f, kGap = 20.0f;
  for (int i = 0; i < ParkingLevel::kLevelCount; ++i) {
    const int column = i % 5, row = i / 5;
    const Vec2 at{(static_cast<float>(column) - 2.0f) * (kSize + kGap),
                  150.0f - static_cast<float>(row) * (110.0f + kGap)};
    SceneObject& b = Rect(panel, "ParkingLevel" + std::to_string(i + 1), {0.5f, 0.5f}, {kSize, 110}, at);
    b.AddComponent<engine::Image>(Color::Rgb(240, 150, 30));
    auto& button = b.AddComponent<engine::Button>();
    button.SetLabel(std::to_string(i + 1));
    button.BindInt([&list](int n) { list.StartParkingLevel(n); }, i + 1, "ParkingLevel.StartParkingLevel");
    // Child 0: the number; child 1: the lock mark the open-level display hides.
    SceneObject& number = b.CreateChild("Number");
    number.AddComponent<engine::UiRect>();
    number.AddComponent<engine::Text>(std::to_string(i + 1), 44.0f, Color::Rgb(30, 30, 40)).SetBold(true);
    UiBuild::AddLockMark(b, 0.7f);
    list.ParkingLvlBtn.push_back(&b);
  }
  SceneObject& back = Rect(panel, "BackButton", {0, 1}, {160, 64}, {110, -60});
  back.AddComponent<engine::Image>(Color::Rgb(255, 190, 40));
  back.AddComponent<engine::Text>("BACK", 28.0f, Color::Rgb(30, 30, 40)).SetBold(true);
  back.AddComponent<engine::Button>().Bind([&panel] { panel.SetActive(false); }, "ParkingLevelList.Hide");

  // The loading screen every list has; the parking list's load fills no bar, so its bar stays
  // empty until the level replaces the list.
  SceneObject& loading = *UiBuild::AddLoadingScreen(panel, "ParkingLoadingPanel", "ParkingLoadingBar").panel;
  list.LoadingPanel = &loading;
  panel.SetActive(false);
  return list;
}
