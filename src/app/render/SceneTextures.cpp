/*
 * Keeps a table of named recipes for textures made in code and turns them into texture ids on
 * demand. The constructor only fills the table; pixels are made and handed to the upload function
 * when Id first meets a name, and the id is then remembered for later calls. CreateAll runs the
 * same path for every recipe, so mixing it with single requests uploads nothing twice.
 */
#include "app/render/SceneTextures.h"

#include "app/render/CityTextures.h"
#include "app/render/GlRenderer.h"
#include "app/render/IconSynth.h"
#include "app/render/TextureSynth.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "scenes/BusCatalogue.h"

namespace app {

SceneTextures::SceneTextures(Upload upload) : upload_(std::move(upload)) {
  // White body: the material's colour paints it, so repainting the shared material repaints the bus.
  recipes_["BusPaint"] = [] { return TextureSynth::BusPaint({1, 1, 1, 1}); };
  // Every paint of the garage, under the name the catalogue gives it.
  for (std::size_t i = 0; i < BusCatalogue::Buses().size(); ++i) {
    const auto& paints = BusCatalogue::Buses()[i].paints;
    for (std::size_t c = 0; c < paints.size(); ++c) {
      const ColorRgba body{paints[c].body.r, paints[c].body.g, paints[c].body.b, 1.0f};
      const ColorRgba accent{paints[c].accent.r, paints[c].accent.g, paints[c].accent.b, 1.0f};
      // Paint numbers passed to the catalogue start at 1 while c starts at 0. The colours are
      // captured by value because the recipe runs after these locals are gone.
      recipes_[BusCatalogue::PaintTexture(i, static_cast<int>(c) + 1)] = [body, accent] {
        return TextureSynth::BusLivery(body, accent);
      };
    }
  }
  recipes_["ShowroomGlass"] = [] { return TextureSynth::ShowroomGlass(); };
  recipes_["Road"] = [] { return TextureSynth::Road(); };
  recipes_["Grass"] = [] { return TextureSynth::Grass(); };
  // Assigning through the brackets lets a later recipe replace an earlier one of the same name, so
  // the order of these blocks matters if names clash.
  for (const auto& [name, make] : CityTextures::Recipes()) recipes_[name] = make;
  // The HUD's pictures, under the names the interface asks for.
  recipes_["HappyMood"] = [] { return IconSynth::Face(IconSynth::Mood::kHappy); };
  recipes_["FearMood"] = [] { return IconSynth::Face(IconSynth::Mood::kFear); };
  recipes_["AngryMood"] = [] { return IconSynth::Face(IconSynth::Mood::kAngry); };
  recipes_["CashIcon"] = [] { return IconSynth::Cash(); };
  recipes_["PassengerIcon"] = [] { return IconSynth::Passenger(); };
  recipes_["TitleBus"] = [] { return IconSynth::TitleBus(); };
  for (int k = 0; k < SteeringControlsDisplay::kWheelFrames; ++k) {
    recipes_["SteeringWheel" + std::to_string(k)] = [k] {
      return IconSynth::SteeringWheel(SteeringControlsDisplay::FrameDegrees(k));
    };
  }
}

SceneTextures::SceneTextures(GlRenderer& renderer)
    : SceneTextures([&renderer](const TexturePixels& t) {
        // The renderer is held by reference inside the stored upload function, so it must outlive
        // every later call to Id.
        return renderer.CreateTexture(t.width, t.height, t.rgba);
      }) {}

int SceneTextures::Id(const std::string& name) {
  if (auto made = made_.find(name); made != made_.end()) return made->second;
  const auto recipe = recipes_.find(name);
  if (recipe == recipes_.end()) return -1;
  const int id = upload_(recipe->second());
  // A negative id is returned but not remembered, so the next request for that name makes the
  // pixels and tries the upload again.
  if (id >= 0) made_.emplace(name, id);
  return id;
}

void SceneTextures::CreateAll() {
  for (const auto& [name, recipe] : recipes_) Id(name);
}

std::vector<std::string> SceneTextures::Names() const {
  std::vector<std::string> names;
  names.reserve(recipes_.size());
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

std::map<std::string, int> SceneTextures::Create(GlRenderer& renderer) {
  SceneTextures textures(renderer);
  textures.CreateAll();
  // Names whose upload failed are absent from this map, so a lookup has to allow for a missing
  // entry.
  return textures.made_;
}

}  // namespace app
