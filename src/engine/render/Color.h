/*
 * Holds a colour as four floats, with constexpr factories for compile-time constants.
 */
#pragma once

namespace engine {

/// A colour with alpha, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Alpha is not divided by 255: Rgb(255, 0, 51) gives {1, 0, 0.2, 1}.
  static constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            a};
  }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
