#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

/// An on-screen picture or plain panel, optionally drawn as a bar filled to a fraction.
class Image : public Component {
 public:
  /// How the fill amount is drawn.
  enum class Fill {
    kNone,        ///< the whole picture
    kHorizontal,  ///< from the left edge
    kVertical,    ///< from the bottom edge
    kRadial,      ///< clockwise from the top
  };

  Image() = default;
  explicit Image(Color color, std::string picture = {}) : color_(color), picture_(std::move(picture)) {}

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Name of the picture (a texture of the front end); empty draws the plain colour.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string name) { picture_ = std::move(name); }
  /// Fraction shown, kept within 0..1 (default 1).
  float FillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
  Fill FillMethod() const { return method_; }
  void SetFillMethod(Fill m) { method_ = m; }

 private:
  Color color_ = Color::White();
  std::string picture_;
  float fill_ = 1.0f;
  Fill method_ = Fill::kNone;
};

}  // namespace engine
