/*
 * Builds a complete garage scene around a StoreManager so that tests can press its controls and
 * read back what is shown, written and painted. The constructor registers the scenes, Start loads
 * the garage and runs one frame, and Build creates the objects during that load and wires them to
 * the manager. Prices and the number of buses are read in Build, so a test changes them, or the
 * stored preferences, before calling Start. The store and the body materials belong to the fixture
 * and carry over from one Start to the next.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/StoreManager.h"
#include "game/state/CarryOverFlags.h"
#include "platform/MemoryPreferenceStore.h"

// A garage with every control of StoreManager as a plain object, three buses of four colours each
// ("Paint<bus><colour>", colour M priced 100 × M of bus N plus 10 × N), and stand-in "MainMenu" and
// "LevelSelection" scenes to leave for. The store persists across Start() calls, as on a device.
struct Garage {
  // Declared before the engine, so it is destroyed after the components that use it.
  platform::MemoryPreferenceStore store;
  engine::Engine engine;
  // Null until the first Start, and replaced by Build at each load. The scene owns the component,
  // so the pointer is good only while that garage is loaded.
  StoreManager* manager = nullptr;
  std::vector<std::shared_ptr<engine::Material>> bodies;
  std::vector<int> busPrices = {0, 800, 1500};
  // How many buses Build creates. It must not exceed 3, because bodies and busPrices are indexed
  // without a check.
  int buses = 3;

  Garage() {
    engine.Provide<platform::PreferenceStore>(&store);
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    // These flags outlast a fixture, so without the reset a test would start with what an earlier
    // one left behind.
    CarryOverFlags::ResetToLaunchValues();
    for (int i = 0; i < 3; ++i)
      bodies.push_back(engine::Material::Make("Body" + std::to_string(i), engine::Color::White(), "Factory"));
    for (const char* name : {"MainMenu", "LevelSelection"})
      engine.Catalogue().Add({name, nullptr, [](engine::Scene& s, const engine::ScenePayload&) {
                                s.CreateObject("Stand-in");
                              }});
    // The loader keeps this, so a Garage must stay at the same address and not be copied or moved.
    engine.Catalogue().Add({"Garage_F", nullptr, [this](engine::Scene& s, const engine::ScenePayload&) {
                              Build(s);
                            }});
  }

  // Both numbers start at 1: bus 2 with colour 3 gives "Paint23". PaintOf, in contrast, takes an
  // index from 0.
  static std::string Paint(int bus, int colour) {
    return "Paint" + std::to_string(bus) + std::to_string(colour);
  }
  // Bus 2 with colour 3 costs 300 + 20 = 320. The bus part keeps equal colours of different buses
  // apart in price.
  static int ColourPrice(int bus, int colour) { return 100 * colour + 10 * bus; }

  // Loads the garage and runs its first frame (the start is its first-frame set-up).
  void Start() {
    // Cleared before the load, so lines logged while loading remain available to the test.
    engine::DebugLog::ClearCaptured();
    engine.LoadSceneNow("Garage_F");
    engine.RunFrames(1);
  }

  // Searches the active scene, so the garage's names are no longer found after leaving for another
  // scene. Throwing names the absent object instead of letting callers dereference null.
  engine::SceneObject& Find(const char* name) {
    engine::SceneObject* o = engine.ActiveScene().Find(name);
    if (o == nullptr) throw std::runtime_error(std::string("no object ") + name);
    return *o;
  }
  bool Shown(const char* name) { return Find(name).ActiveSelf(); }
  // For the objects that Build gives a Text: playerCash, busPriceText and colorPriceText.
  std::string TextOf(const char* name) { return Find(name).GetComponent<engine::Text>()->Value(); }
  std::string PaintOf(int busIndex) const { return bodies[static_cast<std::size_t>(busIndex)]->texture; }

 private:
  void Build(engine::Scene& s) {
    engine::SceneObject& root = s.CreateObject("Garage");
    // The fields are filled after the component is added, which works because the manager's start
    // waits for the first frame.
    auto& m = root.AddComponent<StoreManager>();
    manager = &m;
    // Objects carry the name of the field they are assigned to, so tests can look them up by field
    // name.
    auto object = [&root](const char* name) { return &root.CreateChild(name); };
    auto text = [&root](const char* name) { return &root.CreateChild(name).AddComponent<engine::Text>(); };
    m.storePanel = object("storePanel");
    m.ParkingLvlSelection = object("ParkingLvlSelection");
    m.ParkingLvlSelection->SetActive(false);
    m.BackParking = object("BackParking");
    m.backtoMenu = object("backtoMenu");
    m.notEnoughCoinsPanel = object("notEnoughCoinsPanel");
    m.notEnoughCoinsPanel->SetActive(false);
    m.Prefapgarge = object("Prefapgarge");
    m.backButton = object("backButton");
    m.BusSelectionBar = object("BusSelectionBar");
    m.TextureSelectionBar = object("TextureSelectionBar");
    m.TextureSelectionBar->SetActive(false);
    m.playerCash = text("playerCash");
    m.nextBusButton = object("nextBusButton");
    m.PrevBusButton = object("PrevBusButton");
    // Hidden because the first bus is on show and there is none before it.
    m.PrevBusButton->SetActive(false);
    m.customizeButton = object("customizeButton");
    m.selectBusButton = object("selectBusButton");
    m.buyBusButton = object("buyBusButton");
    m.busPriceBox = object("busPriceBox");
    m.busPriceText = text("busPriceText");
    m.selectColorButton = object("selectColorButton");
    m.buyColorButton = object("buyColorButton");
    m.colorPriceBox = object("colorPriceBox");
    m.colorPriceText = text("colorPriceText");
    m.loadingPanel = object("loadingPanel");
    m.loadingBar = &root.CreateChild("loadingBar").AddComponent<engine::Image>();
    m.soundManager = &root.AddComponent<engine::AudioSource>("Click");
    m.musicManager = &root.AddComponent<engine::AudioSource>("GarageMusic");
    for (int j = 1; j <= 4; ++j) {
      engine::SceneObject& swatch = root.CreateChild("Swatch" + std::to_string(j));
      // The second swatch keeps its picture on its first child, as the scene may lay it out.
      (j == 2 ? swatch.CreateChild("Picture") : swatch).AddComponent<engine::Image>();
      m.BusTextures.push_back(&swatch);
      // Swatch and marker of a colour share an index: colour 3 is at position 2 in both lists.
      m.selectedColor.push_back(&root.CreateChild("Marker" + std::to_string(j)));
    }
    for (int i = 0; i < buses; ++i) {
      BusCustomization bus;
      // The temporary string lives until the call has returned, long enough for c_str().
      bus.bus = object(("Bus" + std::to_string(i)).c_str());
      bus.bus->SetActive(i == 0);
      bus.busBody = &bus.bus->CreateChild("Body");
      bus.busBody->AddComponent<engine::ShapeRenderer>(engine::ShapeRenderer::Shape::kBox, engine::Vec3{1, 1, 1},
                                                       bodies[static_cast<std::size_t>(i)]);
      bus.busPrice = busPrices[static_cast<std::size_t>(i)];
      for (int c = 1; c <= 4; ++c) {
        // Names and prices are added in step, so one index serves both: index 1 of the first bus
        // is "Paint12" at 210.
        bus.colors.push_back(Paint(i + 1, c));
        bus.colorsPrice.push_back(ColourPrice(i + 1, c));
      }
      // Added last because the list receives a copy, which later changes to bus would not reach.
      m.busCustomize.push_back(bus);
    }
    // Filled for three buses whatever the value of buses. These are names such as "Swatch11",
    // which match none of the objects Swatch1 to Swatch4 created above.
    for (int c = 1; c <= 4; ++c) {
      m.Bus1.push_back("Swatch1" + std::to_string(c));
      m.Bus2.push_back("Swatch2" + std::to_string(c));
      m.Bus3.push_back("Swatch3" + std::to_string(c));
    }
  }
};
