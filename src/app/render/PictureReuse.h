#pragma once

#include <optional>

#include "app/render/RenderFrame.h"

namespace app {

/// Decides, frame by frame, whether a frame may show the world picture drawn in the frame before
/// it while its own picture is being drawn. On a software renderer the scaled picture and the
/// interface then go to the rasteriser threads first, and the world's vertex work overlaps them
/// instead of waiting for the world to be rasterised; the player sees the world one frame late.
///
/// A frame draws its own picture whenever the last one could be stale or missing: the first frame;
/// a frame the game loop marks fresh (after a frame that was not drawn, or for a screenshot); a
/// change of scene; while the game is paused or covered by a full-screen ad, and on the frame
/// after either ends; a change of quality, of the 3D picture's size or of the inset view's place
/// on screen (the mirror shown, hidden or moved); and a camera cut (level start, rescue), i.e. a
/// camera that jumped farther or turned more than a chase camera does between two frames.
class PictureReuse {
 public:
  /// What the renderer knows of a frame besides RenderFrame::continuity.
  struct View {
    CameraView camera;
    int pictureWidth = 0, pictureHeight = 0;  ///< the offscreen 3D picture, pixels; 0 when none
    int quality = 0;
    std::optional<InsetView> inset;
  };

  /// A camera that moved this far (metres) or turned this much (degrees, view direction or field of
  /// view) since the last frame has cut: at 60 frames a second a bus at 100 km/h moves 0.5 m.
  static constexpr float kCutMetres = 4.0f;
  static constexpr float kCutDegrees = 20.0f;

  /// Call once for every frame drawn, in order. True when this frame may show the last frame's
  /// picture; either way this frame's picture becomes the last one.
  bool Step(const FrameContinuity& continuity, const View& view);
  /// The renderer drew no picture of its own this frame (it failed, or drew straight into the
  /// window): the next frame draws its own.
  void Forget() { last_.reset(); }

 private:
  struct Last {
    FrameContinuity continuity;
    View view;
  };
  static bool Cut(const CameraView& a, const CameraView& b);
  static bool SamePlace(const std::optional<InsetView>& a, const std::optional<InsetView>& b);

  std::optional<Last> last_;
};

}  // namespace app
