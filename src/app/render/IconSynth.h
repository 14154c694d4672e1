#pragma once

#include "app/render/TextureSynth.h"

namespace app {

/// Generates the HUD's small pictures without image files: white (or lightly tinted) shapes with
/// dark details on a transparent ground, so the HUD image's own colour paints them.
class IconSynth {
 public:
  /// The three faces of the passengers' mood.
  enum class Mood {
    kHappy,  ///< smile
    kFear,   ///< raised brows, open mouth; a paler tint
    kAngry,  ///< frown and slanted brows; a red tint
  };

  /// Size of every icon, pixels (square).
  static constexpr int kSize = 64;

  /// A round face with eyes, brows and mouth for the mood.
  static TexturePixels Face(Mood mood);
  /// A banknote: border, a round seal in the middle.
  static TexturePixels Cash();
  /// A person: head over shoulders.
  static TexturePixels Passenger();
  /// The on-screen steering wheel turned clockwise by degrees: a dark rim with a red mark at its
  /// top, three grey spokes and a hub, on a transparent ground. kWheelSize pixels square.
  static TexturePixels SteeringWheel(float degrees);
  static constexpr int kWheelSize = 128;
};

}  // namespace app
