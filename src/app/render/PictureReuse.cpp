/*
 * Compares each frame with the one before it to tell whether the earlier picture can stand in.
 * Step holds the only state, the last frame's continuity and view, while Cut and SamePlace judge
 * the cameras and the inset.
 */
#include "app/render/PictureReuse.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

Vec3f Forward(const Mat4& view) {
  // The camera looks down its own -Z, hence the minus signs; a pure roll leaves this direction
  // unchanged and so does not count as a cut.
  return Normalize(Vec3f{-view.At(2, 0), -view.At(2, 1), -view.At(2, 2)});
}

}  // namespace

bool PictureReuse::Step(const FrameContinuity& continuity, const View& view) {
  // The has_value test must stay first, since the later terms dereference last_.
  const bool reuse = last_.has_value() && !continuity.fresh && !continuity.paused && !continuity.suspended &&
                     !last_->continuity.paused && !last_->continuity.suspended &&
                     continuity.scene == last_->continuity.scene && view.pictureWidth > 0 &&
                     view.pictureHeight > 0 && view.pictureWidth == last_->view.pictureWidth &&
                     view.pictureHeight == last_->view.pictureHeight && view.quality == last_->view.quality &&
                     SamePlace(view.inset, last_->view.inset) && !Cut(view.camera, last_->view.camera);
  last_ = Last{continuity, view};
  return reuse;
}

bool PictureReuse::Cut(const CameraView& a, const CameraView& b) {
  const Vec3f d = a.position - b.position;
  if (Dot(d, d) > kCutMetres * kCutMetres) return true;
  if (std::fabs(a.fovYDeg - b.fovYDeg) > kCutDegrees) return true;
  const float cosine = std::clamp(Dot(Forward(a.view), Forward(b.view)), -1.0f, 1.0f);
  // Cosine falls as the angle grows, so a value below cos 20 degrees, about 0.94, means a larger
  // turn.
  return cosine < std::cos(kCutDegrees * 3.14159265f / 180.0f);
}

bool PictureReuse::SamePlace(const std::optional<InsetView>& a, const std::optional<InsetView>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height &&
         !Cut(a->camera, b->camera);
}

}  // namespace app
