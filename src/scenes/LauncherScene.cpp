#include "scenes/LauncherScene.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/levelselect/CityLevels.h"
#include "game/state/SceneNames.h"
#include "platform/PreferenceStore.h"
#include "scenes/AssetPaths.h"
#include "scenes/TestDriveScene.h"
#include "scenes/TestDriveStarter.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float kButtonHeight = 52.0f;
constexpr float kButtonGap = 10.0f;
// Beyond this many buttons the list would leave the window at the reference size.
constexpr std::size_t kMaxButtons = 9;

SceneObject& UiElement(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                       Vec2 offsetMax) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<engine::UiRect>(anchorMin, anchorMax, offsetMin, offsetMax);
  return o;
}

}  // namespace

int LauncherScene::WithinCityLevelCount() {
  const auto file = AssetPaths::File("levels/within_city.json");
  std::ifstream in(file);
  if (!in) return 0;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    engine::DebugLog::Write("Launcher: " + file.string() + " has no \"levels\" list");
    return 0;
  }
  return static_cast<int>(j["levels"].size());
}

std::vector<LauncherScene::Entry> LauncherScene::Entries(const engine::Engine& engine) {
  std::vector<Entry> out;
  const std::string city(SceneNames::kWithinCity);
  if (engine.Catalogue().Find(city) != nullptr) {
    const int count = WithinCityLevelCount();
    for (int n = 1; n <= count; ++n) out.push_back({"Bus-stop level " + std::to_string(n), city, n, -1});
  }
  if (engine.Catalogue().Find(TestDriveScene::kName) != nullptr) {
    out.push_back({"Test drive: straight road", TestDriveScene::kName, 0, 0});
    out.push_back({"Test drive: bend", TestDriveScene::kName, 0, 1});
  }
  if (out.size() > kMaxButtons) out.resize(kMaxButtons);
  return out;
}

void LauncherScene::Play(engine::Engine& engine, const Entry& entry) {
  if (entry.withinCityLevel > 0) CityLevels::WithinCityLoadLevel = entry.withinCityLevel;
  if (entry.testDriveLevel >= 0) TestDriveStarter::level = entry.testDriveLevel;
  engine.LoadScene(entry.scene);
}

void LauncherScene::Build(engine::Scene& scene) {
  engine::Engine& engine = scene.GetEngine();
  auto& camera = scene.CreateObject("LauncherCamera").AddComponent<engine::Camera>();
  camera.skyTop = Color::Rgb(30, 60, 120);
  camera.skyHorizon = Color::Rgb(150, 180, 215);

  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::UiRect>();
  auto& click = canvas.AddComponent<engine::AudioSource>("ButtonClick");
  UiElement(canvas, "Title", {0, 1}, {1, 1}, {0, -130}, {0, -40})
      .AddComponent<engine::Text>("Bus Route", 72.0f, Color::White())
      .SetBold(true);
  UiElement(canvas, "Subtitle", {0, 1}, {1, 1}, {0, -180}, {0, -135})
      .AddComponent<engine::Text>("Choose where to drive", 28.0f, Color::Rgb(230, 235, 245));

  const std::vector<Entry> entries = Entries(engine);
  const float top = -200.0f;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const float y = top - static_cast<float>(i) * (kButtonHeight + kButtonGap);
    SceneObject& b = UiElement(canvas, ("Play " + std::to_string(i)).c_str(), {0.5f, 1}, {0.5f, 1},
                               {-220, y - kButtonHeight}, {220, y});
    b.AddComponent<engine::Image>(Color::Rgb(240, 150, 30));
    b.AddComponent<engine::Text>(entries[i].label, 26.0f, Color::White()).SetBold(true);
    const Entry entry = entries[i];
    b.AddComponent<engine::Button>().Bind(
        [&engine, &click, entry] {
          auto* store = engine.Service<platform::PreferenceStore>();
          // The menus store "Sound"; a fresh installation has none yet and plays sounds.
          if (store == nullptr || !store->HasKey("Sound") || store->ReadInt("Sound") == 1) click.Play();
          Play(engine, entry);
        },
        "Launcher." + entry.label);
  }
  if (entries.empty()) {
    UiElement(canvas, "Empty", {0, 0.5f}, {1, 0.5f}, {0, -30}, {0, 30})
        .AddComponent<engine::Text>("No playable scene is built into this version", 28.0f, Color::White());
  }
  UiElement(canvas, "Keys", {0, 0}, {1, 0}, {0, 16}, {0, 50})
      .AddComponent<engine::Text>("F1 keys    F3 frame time    F11 fullscreen    Esc pause", 22.0f,
                                  Color::Rgb(235, 240, 250));
}
