#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
struct Material;
}  // namespace engine

/// One bus of the garage catalogue, as the garage scene fills it in. Bus index i (from 0) is bus
/// number i + 1 in the stored keys; colour number M (from 1) sits at position M − 1 of colors and
/// colorsPrice.
struct BusCustomization {
  /// The model shown in the showroom while this bus is on show.
  engine::SceneObject* bus = nullptr;
  /// Price in cash.
  int busPrice = 0;
  /// The body whose shape renderers share the material that carries the paint.
  engine::SceneObject* busBody = nullptr;
  /// Colour index (from 0) of the factory paint; only written to "Bus" + N + "CurrentColor".
  int currentColor = 0;
  /// Paint texture names, colour number M at M − 1.
  std::vector<std::string> colors;
  /// Price of each colour in cash, colour number M at M − 1.
  std::vector<int> colorsPrice;
  /// Kept for the scenes; no operation reads it.
  std::shared_ptr<engine::Material> mat;
};
