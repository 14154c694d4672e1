#pragma once

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

class StaticBatch;
struct CityPalette;

/// The street props of the game's towns, drawn only (colliders are the callers' business) and
/// gathered into a StaticBatch, so any scene can lay them out: bus-stop city, city-to-city roads,
/// parking lots. Positions are on the ground (y = 0 at the foot) in metres; headings are degrees
/// about y, 0 facing +z.
class CityProps {
 public:
  /// Kinds of building, each with its own outline, roof and facade.
  enum class Building {
    kFlats,   ///< rendered walls with windows, flat roof with a parapet and a stair housing
    kShops,   ///< shops at street level under striped awnings, flats above
    kHouse,   ///< two floors under a pitched tiled roof with a chimney
    kOffice,  ///< glass bands between floor bands, a plant room on the roof
  };

  /// A building standing on centre (its foot), width x height x depth, front (door, shop awning)
  /// toward heading. wall tints the facade, accent the awnings and trims. The facades repeat every
  /// 6 m across and every 3 m per floor, so heights are best in whole floors.
  static void AddBuilding(StaticBatch& batch, const CityPalette& pal, Building kind, const engine::Vec3& centre,
                          const engine::Vec3& size, float heading, const engine::Color& wall,
                          const engine::Color& accent);
  /// A tree about 5.5 m tall: variant even is a round broadleaf, odd a conifer.
  static void AddTree(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, int variant);
  /// A street lamp 5.2 m tall whose arm reaches 1.3 m toward heading.
  static void AddLamp(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, float heading);
  /// A park bench 1.8 m long, the seat facing heading.
  static void AddBench(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, float heading);
  /// A car 4.4 m long and 1.8 m wide facing heading: body, cabin with glass, wheels, lights.
  static void AddCar(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, float heading,
                     const engine::Color& paint);
  /// A bus shelter 5 m long, open toward heading (the road): roof, back and side glass, bench, an
  /// advertising panel, and the stop sign on its pole beside it.
  static void AddShelter(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, float heading);
  /// A soft dark patch on the ground, width x length, under something standing there.
  static void AddContactShadow(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, float heading,
                               float width, float length, float strength = 0.55f);
};
