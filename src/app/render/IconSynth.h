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
  /// The title art of the splash and the menus: a yellow city bus seen from the side, facing right,
  /// with a window band, doors, a red stripe and two wheels, on a transparent ground. kTitleBusWidth
  /// x kTitleBusHeight pixels, drawn in its own colours (the image colour should be white).
  static TexturePixels TitleBus();
  static constexpr int kTitleBusWidth = 512;
  static constexpr int kTitleBusHeight = 200;
};

}  // namespace app
