#include "app/render/SceneTextures.h"

#include "app/render/CityTextures.h"
#include "app/render/GlRenderer.h"
#include "app/render/IconSynth.h"
#include "app/render/TextureSynth.h"
#include "game/hud/SteeringControlsDisplay.h"
#include "scenes/BusCatalogue.h"

namespace app {

std::map<std::string, int> SceneTextures::Create(GlRenderer& renderer) {
  std::map<std::string, int> ids;
  auto add = [&](const char* name, const TexturePixels& t) {
    ids[name] = renderer.CreateTexture(t.width, t.height, t.rgba);
  };
  // White body: the material's colour paints it, so repainting the shared material repaints the bus.
  add("BusPaint", TextureSynth::BusPaint({1, 1, 1, 1}));
  // Every paint of the garage, under the name the catalogue gives it.
  const auto rgba = [](const engine::Color& c) { return ColorRgba{c.r, c.g, c.b, 1.0f}; };
  for (std::size_t i = 0; i < BusCatalogue::Buses().size(); ++i) {
    const auto& paints = BusCatalogue::Buses()[i].paints;
    for (std::size_t c = 0; c < paints.size(); ++c)
      add(BusCatalogue::PaintTexture(i, static_cast<int>(c) + 1).c_str(),
          TextureSynth::BusLivery(rgba(paints[c].body), rgba(paints[c].accent)));
  }
  add("Road", TextureSynth::Road());
  add("Grass", TextureSynth::Grass());
  for (const auto& [name, pixels] : CityTextures::All()) add(name.c_str(), pixels);
  // The HUD's pictures, under the names the interface asks for.
  add("HappyMood", IconSynth::Face(IconSynth::Mood::kHappy));
  add("FearMood", IconSynth::Face(IconSynth::Mood::kFear));
  add("AngryMood", IconSynth::Face(IconSynth::Mood::kAngry));
  add("CashIcon", IconSynth::Cash());
  add("PassengerIcon", IconSynth::Passenger());
  add("TitleBus", IconSynth::TitleBus());
  for (int k = 0; k < SteeringControlsDisplay::kWheelFrames; ++k) {
    ids["SteeringWheel" + std::to_string(k)] =
        renderer.CreateTexture(IconSynth::kWheelSize, IconSynth::kWheelSize,
                               IconSynth::SteeringWheel(SteeringControlsDisplay::FrameDegrees(k)).rgba);
  }
  return ids;
}

}  // namespace app
