/*
 * Moves, measures and aims a walking figure, across the ground plane when heightAt is set and in
 * full 3D otherwise.
 */
#include "game/route/WalkSurface.h"

#include <cmath>

using engine::Vec3;

Vec3 WalkSurface::Step(const Vec3& from, const Vec3& to, float maxStep) const {
  if (!heightAt) return Vec3::MoveTowards(from, to, maxStep);
  // Heights are zeroed so that maxStep is spent on ground distance alone, even on a slope or at a
  // kerb.
  Vec3 next = Vec3::MoveTowards({from.x, 0, from.z}, {to.x, 0, to.z}, maxStep);
  next.y = heightAt(next.x, next.z);
  return next;
}

float WalkSurface::Distance(const Vec3& a, const Vec3& b) const {
  if (!heightAt) return Vec3::Distance(a, b);
  return std::hypot(b.x - a.x, b.z - a.z);
}

Vec3 WalkSurface::Facing(const Vec3& from, const Vec3& to) const {
  if (!heightAt) return to;
  return {to.x, from.y, to.z};
}
