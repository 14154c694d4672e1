/*
 * Carries positions, rotations and whole shape transforms from the engine's left-handed frame into
 * the renderer's right-handed one. Transforms are composed in engine space first and mirrored in z
 * as the last step, so the engine's own rotation rules apply unchanged.
 */
#include "app/scene/EngineSpace.h"

namespace app {

namespace {

Mat4 MirrorZ() {
  return Mat4::Scale({1.0f, 1.0f, -1.0f});
}

Vec3f Plain(const engine::Vec3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

Mat4 EngineSpace::Rotation(const engine::Quat& rotation) {
  Mat4 r;
  const engine::Vec3 axes[3] = {rotation.Rotate({1, 0, 0}), rotation.Rotate({0, 1, 0}),
                                rotation.Rotate({0, 0, 1})};
  // Each column is the image of one unit axis, which makes the matrix rotate just as the
  // quaternion does.
  for (int c = 0; c < 3; ++c) {
    r.At(0, c) = axes[c].x;
    r.At(1, c) = axes[c].y;
    r.At(2, c) = axes[c].z;
  }
  return r;
}

Mat4 EngineSpace::ShapeWorld(const engine::Vec3& position, const engine::Quat& rotation,
                             const engine::Vec3& scale, const engine::Vec3& offset,
                             const engine::Vec3& size) {
  // Applied from right to left: size, offset, scale, rotation, position. The offset is therefore
  // scaled and turned with the object.
  const Mat4 engineWorld = Mat4::Translation(Plain(position)) * Rotation(rotation) *
                           Mat4::Scale(Plain(scale)) * Mat4::Translation(Plain(offset)) *
                           Mat4::Scale(Plain(size));
  return MirrorZ() * engineWorld * MirrorZ();
}

Mat4 EngineSpace::View(const engine::Vec3& position, const engine::Quat& rotation) {
  const Vec3f eye = Point(position);
  // Without rotation at the origin, ahead is (0, 0, 1) in the engine and (0, 0, -1) once mirrored,
  // the renderer's viewing direction.
  const Vec3f ahead = Point(position + rotation.Rotate(engine::Vec3::Forward()));
  return Mat4::LookAt(eye, ahead, Point(rotation.Rotate(engine::Vec3::Up())));
}

}  // namespace app
