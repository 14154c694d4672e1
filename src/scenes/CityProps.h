#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

namespace engine {
class MeshKit;
struct Material;
}  // namespace engine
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

  // Roads, verges and markings along any polyline (points on the ground, y ignored). Lateral
  // offsets are metres to the right of the line's direction (negative: left).

  /// A flat band between lateral offsets from and to along line, at height y, mitred at the bends
  /// so the pieces meet without gaps; the texture repeats every tile metres (0: once per piece).
  static void AddStrip(StaticBatch& batch, const std::shared_ptr<engine::Material>& material,
                       const std::vector<engine::Vec3>& line, float from, float to, float y,
                       const engine::Color& tint, float tile = 0.0f);
  /// A flat rectangle x0..x1, z0..z1 (world metres) at height y facing up, the texture repeating
  /// every tile metres (0: once), added to kit at the origin.
  static void FlatRect(engine::MeshKit& kit, float x0, float z0, float x1, float z1, float y,
                       const engine::Color& tint, float tile = 0.0f);
  /// A dashed line width wide at lateral offset, dash metres painted and gap metres left, at y.
  static void AddDashes(StaticBatch& batch, const std::shared_ptr<engine::Material>& material,
                        const std::vector<engine::Vec3>& line, float lateral, float width, float dash, float gap,
                        float y, const engine::Color& tint);
  /// A steel crash barrier from a to b on the ground: posts every 2 m and a rail at 0.5-0.8 m.
  static void AddCrashBarrier(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& a,
                              const engine::Vec3& b);
  /// A wooden post-and-rail fence 1.1 m tall from a to b, posts about every 2.5 m.
  static void AddFence(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& a, const engine::Vec3& b);
  /// A white roadside marker post 1 m tall with a dark band and a reflector, facing heading.
  static void AddMarkerPost(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, float heading);
  /// A traffic cone decorating a scene (obstacles that flash draw their own, see BuildCone).
  static void AddCone(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at);
  /// A road sign: a board width x height (metres) on two posts, its lower edge at clearance, facing
  /// heading, in board colour with a white border and lines of text in white capitals (letters, digits, space,
  /// '.', '-'; others are left blank), each line a third of the board's height at most.
  static void AddSign(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& at, float heading, float width,
                      float height, float clearance, const engine::Color& board,
                      const std::vector<std::string>& lines);

  /// A bus garage hall: ribbed walls, roller doors along the front (toward heading), a sawtooth
  /// roof with skylights and the depot's name board; size is width x wall height x depth.
  static void AddDepotHall(StaticBatch& batch, const CityPalette& pal, const engine::Vec3& centre,
                           const engine::Vec3& size, float heading, const engine::Color& wall,
                           const engine::Color& accent);

  /// The meshes of props that draw on objects of their own (an obstacle that flashes when touched),
  /// built into kits at their placement, the foot at the origin, with white corners so that each
  /// kit's material gives its colour: a cone 0.75 m tall (body: base and cone; band: the reflective
  /// band), and a road-works barrier width x height (red and white: the board's stripes; the
  /// feet go with white).
  static void BuildCone(engine::MeshKit& body, engine::MeshKit& band);
  static void BuildRoadworksBarrier(engine::MeshKit& red, engine::MeshKit& white, float width, float height);
  /// A parked bus width x height x length along z: a body with rounded edges (body), windscreen,
  /// side and rear windows (glass), wheels and bumpers (dark).
  static void BuildParkedBus(engine::MeshKit& body, engine::MeshKit& glass, engine::MeshKit& dark, float width,
                             float height, float length);
};
