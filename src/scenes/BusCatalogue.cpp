/*
 * Keeps one fixed table of buses and derives the rest from a bus's index in it: texture names,
 * shared body materials, build settings, garage entries and preference keys. The table and the
 * materials are built on first use and then live as long as the process. BuildAll and
 * Customization walk the table in the same order, so a bus's position ties its scene object, price
 * and stored colour together. Painting means changing the texture of a shared material, which
 * reaches the buses already built with it.
 */
#include "scenes/BusCatalogue.h"


#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/garage/StoreManager.h"
#include "platform/PreferenceStore.h"

using engine::Color;

namespace {

// Entries are filled by position, so their order must follow the fields of Bus and Paint. Moving a
// bus changes which stored colour key it reads, and moving a paint changes its colour number.
std::vector<BusCatalogue::Bus> MakeBuses() {
  using Model = BusBuilder::Model;
  return {
      {"CityBus",
       "CITY BUS",
       Model::kCityBus,
       11.4f,
       0,
       {{"Sunflower", Color::Rgb(245, 190, 40), Color::Rgb(50, 52, 60), 0},
        {"Signal Red", Color::Rgb(215, 45, 40), Color::Rgb(245, 245, 240), 30},
        {"Sky Blue", Color::Rgb(70, 150, 225), Color::Rgb(250, 250, 250), 60},
        {"Leaf Green", Color::Rgb(70, 170, 80), Color::Rgb(250, 215, 60), 90},
        {"Night Plum", Color::Rgb(90, 50, 120), Color::Rgb(200, 205, 215), 120}}},
      {"CoachBus",
       "COACH",
       Model::kCoach,
       13.2f,
       150,
       {{"Ocean", Color::Rgb(35, 105, 200), Color::Rgb(245, 245, 250), 0},
        {"Cherry", Color::Rgb(200, 30, 50), Color::Rgb(245, 245, 245), 30},
        {"Silver", Color::Rgb(195, 200, 208), Color::Rgb(30, 90, 190), 60},
        {"Forest", Color::Rgb(30, 110, 70), Color::Rgb(240, 225, 180), 90},
        {"Black Gold", Color::Rgb(30, 30, 34), Color::Rgb(215, 175, 60), 120}}},
      {"DoubleDecker",
       "DOUBLE-DECKER",
       Model::kDoubleDecker,
       11.2f,
       900,
       {{"Tomato", Color::Rgb(205, 35, 35), Color::Rgb(245, 230, 190), 0},
        {"Royal Blue", Color::Rgb(30, 60, 160), Color::Rgb(250, 250, 250), 40},
        {"Emerald", Color::Rgb(20, 140, 95), Color::Rgb(245, 235, 200), 80},
        {"Cream", Color::Rgb(240, 228, 190), Color::Rgb(130, 30, 40), 120},
        {"Graphite", Color::Rgb(70, 74, 82), Color::Rgb(250, 140, 30), 160}}},
  };
}

}  // namespace

const std::vector<BusCatalogue::Bus>& BusCatalogue::Buses() {
  static const std::vector<Bus> buses = MakeBuses();
  return buses;
}

std::string BusCatalogue::PaintTexture(std::size_t busIndex, int colour) {
  // Bus 1 in colour 3 gives "BusPaint/CoachBus/3"; an index past the table, such as 7, gives
  // "BusPaint/Bus7/3". The colour number is not checked here.
  const std::string bus = busIndex < Buses().size() ? Buses()[busIndex].name : "Bus" + std::to_string(busIndex);
  return "BusPaint/" + bus + "/" + std::to_string(colour);
}

std::shared_ptr<engine::Material> BusCatalogue::BodyMaterial(std::size_t busIndex) {
  static const std::vector<std::shared_ptr<engine::Material>> materials = [] {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (std::size_t i = 0; i < Buses().size(); ++i)
      out.push_back(engine::Material::Make(Buses()[i].name + "Body", Color::White(), PaintTexture(i, 1)));
    return out;
  }();
  return busIndex < materials.size() ? materials[busIndex] : nullptr;
}

BusBuilder::Look BusCatalogue::Look(std::size_t busIndex) {
  BusBuilder::Look look;
  // An unknown index gets the default look: a 12 m city bus named "Bus" with no shared material.
  if (busIndex >= Buses().size()) return look;
  const Bus& bus = Buses()[busIndex];
  look.name = bus.name;
  // front() needs every bus to have at least one paint. BusBuilder uses this colour only when body
  // is null.
  look.paint = bus.paints.front().body;
  look.length = bus.length;
  look.model = bus.model;
  look.body = BodyMaterial(busIndex);
  return look;
}

std::vector<engine::SceneObject*> BusCatalogue::BuildAll(engine::Scene& scene) {
  std::vector<engine::SceneObject*> out;
  for (std::size_t i = 0; i < Buses().size(); ++i) out.push_back(&BusBuilder::Build(scene, Look(i)));
  return out;
}

std::vector<BusCustomization> BusCatalogue::Customization(const std::vector<engine::SceneObject*>& buses) {
  std::vector<BusCustomization> out;
  for (std::size_t i = 0; i < buses.size() && i < Buses().size(); ++i) {
    BusCustomization entry;
    entry.bus = buses[i];
    // A null bus still gets an entry, so later entries keep their index.
    entry.busBody = buses[i] != nullptr ? buses[i]->FindChild("Body") : nullptr;
    entry.busPrice = Buses()[i].price;
    entry.currentColor = 0;
    for (std::size_t c = 0; c < Buses()[i].paints.size(); ++c) {
      // c counts from 0 but colours from 1: the coach's c = 2 is "BusPaint/CoachBus/3", priced 60.
      entry.colors.push_back(PaintTexture(i, static_cast<int>(c) + 1));
      entry.colorsPrice.push_back(Buses()[i].paints[c].price);
    }
    entry.mat = BodyMaterial(i);
    out.push_back(std::move(entry));
  }
  return out;
}

void BusCatalogue::PaintFromStore(platform::PreferenceStore& store) {
  for (std::size_t i = 0; i < Buses().size(); ++i) {
    const std::string key = "Bus_" + std::to_string(i) + "_SelectedColor";
    const int colour = store.HasKey(key) ? StoreManager::StoredColorOrFirst(store.ReadInt(key), static_cast<int>(i),
                                                                           Buses()[i].paints.size())
                                         : 1;
    // Changes the existing material rather than replacing it, so every holder of the pointer gets
    // the new texture.
    BodyMaterial(i)->texture = PaintTexture(i, colour);
  }
}
