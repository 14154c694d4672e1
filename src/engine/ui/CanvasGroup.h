#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Fades a whole interface subtree and decides whether it catches pointer input.
class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;
  explicit CanvasGroup(float alpha, bool blocksPointer = true)
      : alpha_(alpha), blocksPointer_(blocksPointer) {}

  /// Opacity multiplied into everything below, 0..1 (default 1); values outside are clamped.
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  /// Whether the subtree catches clicks and touches (default true).
  bool BlocksPointer() const { return blocksPointer_; }
  void SetBlocksPointer(bool b) { blocksPointer_ = b; }

 private:
  float alpha_ = 1.0f;
  bool blocksPointer_ = true;
};

}  // namespace engine
