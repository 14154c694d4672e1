/*
 * Holds the content and style of one text element. The setters just store values and the getters
 * hand them back; no drawing or layout happens here.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

/// A line of on-screen text.
class Text : public Component {
 public:
  /// Horizontal placement within the element's rectangle.
  enum class Align { kLeft, kCenter, kRight };

  Text() = default;
  explicit Text(std::string text, float size = 32.0f, Color color = Color::White())
      : text_(std::move(text)), size_(size), color_(color) {}

  // Refers to the stored string, so a later SetValue changes what the caller sees.
  const std::string& Value() const { return text_; }
  void SetValue(std::string text) { text_ = std::move(text); }
  /// Font size in reference pixels (default 32).
  float Size() const { return size_; }
  // Stored as given, with no range check.
  void SetSize(float size) { size_ = size; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  Align Alignment() const { return align_; }
  void SetAlignment(Align a) { align_ = a; }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }

 private:
  std::string text_;
  float size_ = 32.0f;
  Color color_ = Color::White();
  // Neither constructor takes alignment or weight, so text starts centred and regular.
  Align align_ = Align::kCenter;
  bool bold_ = false;
};

}  // namespace engine
