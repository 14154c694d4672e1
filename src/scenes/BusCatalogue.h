#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "game/garage/BusCustomization.h"
#include "scenes/BusBuilder.h"

namespace engine {
class Scene;
class SceneObject;
struct Material;
}  // namespace engine
namespace platform {
class PreferenceStore;
}

/// The garage's three buses, in the order every level lays them out (the order of the stored keys):
/// a city bus, a long three-axle coach and a double-decker, each with its price and paints.
///
/// Prices are set against what the bus-stop levels pay (150 plus the stops' fares: 170 to 380 a
/// level): the coach after the first level, the double-decker after about four more; a paint costs
/// a fraction of a level.
///
/// Each bus's body is drawn with one material shared by every scene of the run (the garage paints
/// it, the levels draw the bus with it). Colour 1 of every bus is its factory paint.
class BusCatalogue {
 public:
  /// One paint: the texture name the front end draws it with, its two colours, its price in cash.
  struct Paint {
    std::string name;
    engine::Color body;
    engine::Color accent;
    int price = 0;
  };
  struct Bus {
    /// Object name in every scene.
    std::string name;
    /// What the garage calls it.
    std::string displayName;
    BusBuilder::Model model = BusBuilder::Model::kCityBus;
    /// Hull length, metres.
    float length = 12.0f;
    int price = 0;
    std::vector<Paint> paints;
  };

  static const std::vector<Bus>& Buses();
  /// Texture name of paint colour (from 1) of bus index.
  static std::string PaintTexture(std::size_t busIndex, int colour);
  /// The body material of bus index, the same object for the life of the process. An index
  /// outside the catalogue gives null.
  static std::shared_ptr<engine::Material> BodyMaterial(std::size_t busIndex);
  /// How BusBuilder lays out bus index (its name, model, length and shared body material).
  static BusBuilder::Look Look(std::size_t busIndex);
  /// Builds the catalogue's buses in order, each tagged "Player" and inactive (for BusSelector).
  static std::vector<engine::SceneObject*> BuildAll(engine::Scene& scene);
  /// The garage's catalogue entries for the buses BuildAll laid out (same order).
  static std::vector<BusCustomization> Customization(const std::vector<engine::SceneObject*>& buses);

  /// Start-up: paints every bus's body material with its stored chosen colour ("Bus_K_SelectedColor";
  /// colour 1 when none is stored, or, with one debug log line, when the stored number is not one
  /// of the bus's colours).
  static void PaintFromStore(platform::PreferenceStore& store);
};
