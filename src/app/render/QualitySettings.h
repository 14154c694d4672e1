#pragma once

namespace app {

/// What each graphics quality level changes in the renderer. The game stores its choice as level
/// 1 (low), 3 (medium) or 5 (high).
struct QualitySettings {
  int level = 5;
  float renderScale = 1.0f;     ///< 3D pass resolution relative to the window (upscaled afterwards)
  int msaaSamples = 0;          ///< multisampling of the 3D pass; 0 = off
  bool shadowMap = false;       ///< sun shadows from shadow maps
  bool contactShadows = false;  ///< soft contact patches under cars, trees and people
  /// Multiplies the scene's fog distances and the draw distance (which ends with the fog): below 1
  /// the city fades out nearer, so fewer triangles are sent (what lies far ahead is most of the
  /// city in view). 0..1.
  float viewDistance = 1.0f;
  /// Light worked out per vertex instead of per pixel. The light is the sun's diffuse and the sky's
  /// ambient, with no highlights, so flat faces look the same either way; only rounded shapes show
  /// it, a little.
  bool simpleShading = false;
  /// Textures read from the nearest mipmap level only instead of blending two: the cheapest
  /// filtering, for low-end phones (a faint step shows where the level changes on the road).
  bool nearestMipmaps = false;
  /// The frame's inset view (the rear mirror) is drawn anew every this many frames and its last
  /// picture shown again in between: at 2 (low and medium) a phone pays for the mirror's second pass
  /// of the world on every other frame only, and the mirror moves at half the frame rate. 1 = every
  /// frame (high).
  int insetEvery = 1;
  /// Multiplies the distance bands of the levels of detail, and the distance beyond which small
  /// shapes are left out: below 1 fine detail shows only close by. Kept apart from viewDistance:
  /// nearer bands save little (the coarse versions are light already) and move the change from
  /// coarse to fine closer to the bus, where it shows. 0..1.
  float detailDistance = 1.0f;

  /// Settings for a level. Levels other than 1, 3, 5 take the nearest lower known level (anything
  /// below 1 is low, anything above 5 is high) and log the substitution.
  static QualitySettings ForLevel(int level);
};

}  // namespace app
