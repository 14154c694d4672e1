#pragma once

#include <array>
#include <memory>

#include "engine/render/Material.h"

/// The shared materials of the bus-stop city: a sunny day with warm pastel buildings, fresh green
/// parks, dark asphalt with white markings and bright stop signs.
struct CityPalette {
  using M = std::shared_ptr<engine::Material>;
  M grass = engine::Material::Make("Grass", engine::Color::Rgb(118, 184, 82));
  M asphalt = engine::Material::Make("Asphalt", engine::Color::Rgb(70, 72, 78));
  M laneMarking = Unlit("LaneMarking", engine::Color::Rgb(245, 245, 235));
  M sidewalk = engine::Material::Make("Sidewalk", engine::Color::Rgb(214, 206, 190));
  M kerb = engine::Material::Make("Kerb", engine::Color::Rgb(180, 180, 175));
  M glass = engine::Material::Make("Glass", engine::Color::Rgb(150, 200, 230));
  M roof = engine::Material::Make("Roof", engine::Color::Rgb(150, 90, 70));
  M trunk = engine::Material::Make("Trunk", engine::Color::Rgb(110, 80, 50));
  M leaves = engine::Material::Make("Leaves", engine::Color::Rgb(70, 150, 60));
  M metal = engine::Material::Make("Metal", engine::Color::Rgb(90, 95, 105));
  M lamp = Unlit("Lamp", engine::Color::Rgb(255, 240, 190));
  M shelter = engine::Material::Make("Shelter", engine::Color::Rgb(40, 120, 200));
  /// The panes of the bus shelters: see-through, tinted by their vertices.
  M shelterGlass = Shiny("ShelterGlass", engine::Color{1, 1, 1, 0.38f}, 0.9f);
  M rightBay = Unlit("RightBay", engine::Color::Rgb(250, 250, 250));
  // Lit, paler than the road and darker than the lines round it.
  M rightBayFill = engine::Material::Make("RightBayFill", engine::Color::Rgb(200, 202, 200));
  M wrongBay = Unlit("WrongBay", engine::Color::Rgb(245, 200, 40));
  M station = Unlit("StationSign", engine::Color::Rgb(40, 200, 120));
  M routeArrow = Unlit("RouteArrow", engine::Color::Rgb(60, 230, 255));
  // Lit, so the floating arrow's faces shade apart and show its shape.
  M navArrow = engine::Material::Make("NavArrow", engine::Color::Rgb(40, 215, 110));
  M finish = Unlit("FinishSign", engine::Color::Rgb(255, 120, 60));
  M skin = engine::Material::Make("Skin", engine::Color::Rgb(230, 190, 160));
  /// Building walls and parked-car bodies, picked in turn.
  std::array<M, 6> walls = {engine::Material::Make("WallCream", engine::Color::Rgb(245, 230, 200)),
                            engine::Material::Make("WallPeach", engine::Color::Rgb(245, 190, 160)),
                            engine::Material::Make("WallSky", engine::Color::Rgb(170, 205, 235)),
                            engine::Material::Make("WallMint", engine::Color::Rgb(180, 225, 200)),
                            engine::Material::Make("WallLemon", engine::Color::Rgb(250, 235, 150)),
                            engine::Material::Make("WallRose", engine::Color::Rgb(235, 180, 190))};
  std::array<M, 5> cars = {engine::Material::Make("CarRed", engine::Color::Rgb(210, 50, 50)),
                           engine::Material::Make("CarBlue", engine::Color::Rgb(50, 90, 200)),
                           engine::Material::Make("CarWhite", engine::Color::Rgb(240, 240, 240)),
                           engine::Material::Make("CarGreen", engine::Color::Rgb(60, 160, 90)),
                           engine::Material::Make("CarSilver", engine::Color::Rgb(170, 175, 185))};
  /// Clothes of the passenger figures.
  std::array<M, 5> clothes = {engine::Material::Make("ShirtRed", engine::Color::Rgb(220, 70, 60)),
                              engine::Material::Make("ShirtTeal", engine::Color::Rgb(40, 160, 160)),
                              engine::Material::Make("ShirtYellow", engine::Color::Rgb(240, 200, 50)),
                              engine::Material::Make("ShirtPurple", engine::Color::Rgb(140, 90, 190)),
                              engine::Material::Make("ShirtOrange", engine::Color::Rgb(245, 140, 40))};

  /// Merged street geometry: colours come from the vertices (see StaticBatch and CityProps).
  M plain = engine::Material::Make("Plain", engine::Color::White());
  M asphaltTexture = engine::Material::Make("AsphaltSurface", engine::Color::White(), "Asphalt");
  M paving = engine::Material::Make("Paving", engine::Color::White(), "Paving");
  M lawn = engine::Material::Make("Lawn", engine::Color::Rgb(135, 180, 105), "Grass");
  M facade = engine::Material::Make("Facade", engine::Color::White(), "Facade");
  M office = engine::Material::Make("OfficeFacade", engine::Color::White(), "OfficeFacade");
  M shopfront = engine::Material::Make("Shopfront", engine::Color::White(), "Shopfront");
  M stopSign = engine::Material::Make("StopSign", engine::Color::White(), "StopSign");
  /// Rivers and ponds.
  M water = Shiny("Water", engine::Color::Rgb(70, 138, 196), 0.8f);
  /// Soft dark patches under things standing on the ground (drawn at the medium quality).
  M contact = engine::Material::Make("ContactShadow", engine::Color::White());

 private:
  static M Shiny(const char* name, engine::Color c, float shininess) {
    M m = engine::Material::Make(name, c);
    m->shininess = shininess;
    return m;
  }
  static M Unlit(const char* name, engine::Color c) {
    M m = engine::Material::Make(name, c);
    m->unlit = true;
    return m;
  }
};
