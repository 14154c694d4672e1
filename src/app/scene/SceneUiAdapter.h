#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/render/RenderFrame.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
class UiRect;
}  // namespace engine

namespace app {

/// Turns the interface objects of the engine's scenes into UI elements and clickables.
///
/// Every object active in the hierarchy that has an engine::UiRect is laid out inside the rect of its
/// nearest ancestor with one (or the window), in hierarchy order: the carry-over scene first, then
/// the active scene, parents before children, later siblings on top. Its Image is drawn first
/// (a fill bar when it has a fill method), then its Text; a Button with a label and neither a Text
/// nor a picture gets its label drawn. Canvas group alphas multiply down the tree; a group that
/// does not block the pointer makes the buttons below it unclickable. Inactive objects are not
/// drawn and their buttons cannot be clicked.
class SceneUiAdapter {
 public:
  /// Texture id for a picture name; -1 when the front end has none (drawn as plain colour).
  using TextureLookup = std::function<int(const std::string&)>;

  /// Appends to frame.ui and frame.clickables. Clickable ids are indexes into Buttons().
  void Fill(engine::Engine& engine, RenderFrame& frame, const TextureLookup& textures);

  /// The button of a clickable id from the last Fill, or null for any other id. Valid until the
  /// engine runs its next frame (objects are removed only at the end of a frame).
  engine::Button* ButtonAt(int id) const;
  const std::vector<engine::Button*>& Buttons() const { return buttons_; }
  /// The text elements of the last Fill: index in frame.ui and the name of the object drawn.
  struct NamedText {
    std::size_t uiIndex = 0;
    std::string object;
  };
  const std::vector<NamedText>& Texts() const { return texts_; }
  /// Where the last Fill laid out an active image whose picture is mirrorPicture (the rear-view
  /// mirror's panel), if any.
  const std::optional<UiRect>& MirrorRect() const { return mirrorRect_; }
  /// The picture name that marks the mirror panel (default "BackMirrorView").
  std::string mirrorPicture = "BackMirrorView";

  /// The whole window as a rect.
  static UiRect Window() { return {0, 0, 1, 1, 0, 0, 0, 0}; }
  /// Strips along the bottom and top edge, in reference pixels (scaled like every offset), that
  /// the interface keeps clear: the scenes' roots are laid out in the window less these strips, so
  /// a banner ad there hides nothing. Default 0, 0.
  void SetReservedEdges(float bottom, float top) {
    reservedBottom_ = bottom;
    reservedTop_ = top;
  }
  /// Strips along the left and right edge, in reference pixels, kept clear of the interface as
  /// well: a phone's display cut-out (camera notch, rounded corners) sits there when it is held
  /// sideways. Default 0, 0; see SafeSidesFor.
  void SetSafeSides(float left, float right) {
    safeLeft_ = left;
    safeRight_ = right;
  }
  /// The side strip for a window of width x height pixels: kSafeSide on a screen wider than 2:1
  /// (the phones with cut-outs), none on 16:9, 4:3 and the desktop's usual windows.
  static float SafeSidesFor(int width, int height) {
    return height > 0 && width > 2 * height ? kSafeSide : 0.0f;
  }
  static constexpr float kSafeSide = 48.0f;  ///< reference pixels
  /// The window less the reserved strips.
  UiRect Usable() const { return {0, 0, 1, 1, safeLeft_, reservedBottom_, -safeRight_, -reservedTop_}; }
  /// The child rect laid out inside parent. Anchors and offsets compose linearly, so the result is
  /// again a window-relative rect and stays right when the window is resized.
  static UiRect Compose(const UiRect& parent, const engine::UiRect& child);

 private:
  std::optional<UiRect> mirrorRect_;
  float reservedBottom_ = 0.0f;
  float reservedTop_ = 0.0f;
  float safeLeft_ = 0.0f;
  float safeRight_ = 0.0f;
  struct Context {
    UiRect rect;
    float alpha = 1.0f;
    bool clickable = true;
  };
  void Visit(const engine::SceneObject& object, Context context, RenderFrame& frame,
             const TextureLookup& textures);
  void AddElements(const engine::SceneObject& object, const Context& context, RenderFrame& frame,
                   const TextureLookup& textures);

  std::vector<engine::Button*> buttons_;
  std::vector<NamedText> texts_;
};

}  // namespace app
