#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

/// A celebration effect: a fountain of confetti pieces shot up from the object's position (which
/// the parking completion places 5 units below the bay, so they burst out of the ground) that
/// flutter down again. Each piece is a small drawn shape, a child of the object, launched at its
/// own moment in the first `launchSeconds`; pieces that have not yet been launched, or have landed
/// back at the start height, are hidden. Motion follows game time, so it pauses with the game.
class CelebrationBurst : public engine::Component {
 public:
  /// Number of pieces (default 90).
  int pieces = 90;
  /// Launch speed range upwards, m/s (default 13..18), and sideways spread, m/s (default 4).
  float minRise = 13.0f;
  float maxRise = 18.0f;
  float spread = 4.0f;
  /// Pieces are launched over this many seconds (default 2.5).
  float launchSeconds = 2.5f;
  /// Once falling, pieces sink no faster than this, m/s (confetti flutters; default 3).
  float flutterSpeed = 3.0f;
  /// Edge length of a piece, units (default 0.35).
  float pieceSize = 0.35f;
  /// Colours of the pieces, used in turn; the builder sets them.
  std::vector<std::shared_ptr<engine::Material>> colours;
  /// Seed of the pieces' launch times and directions (runs are repeatable).
  std::uint32_t seed = 1;

  /// Pieces in the air now.
  int PiecesAirborne() const;
  /// Highest piece above the start, units.
  float HighestPiece() const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  struct Piece {
    engine::SceneObject* object = nullptr;
    float launchAt = 0.0f;
    engine::Vec3 velocity{};
    engine::Vec3 offset{};
    float spin = 0.0f;
    bool airborne = false;
    bool landed = false;
  };
  std::vector<Piece> pieces_;
  float age_ = 0.0f;
  engine::Vec3 origin_{};
};
