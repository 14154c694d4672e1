#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/render/Mat4.h"

namespace engine {
class Mesh;
}

namespace app {

/// Linear RGBA colour, each channel 0..1.
struct ColorRgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

/// The unit shapes the renderer generates. Every shape fits the cube -0.5..0.5 on each axis
/// (the plane lies in y = 0 and spans -0.5..0.5 in x and z); scale it with the world matrix.
enum class MeshShape {
  kBox,       ///< unit cube
  kCylinder,  ///< radius 0.5, height 1 along Y, capped
  kPlane,     ///< unit square facing +Y
  kSphere,    ///< radius 0.5
  kCustom,    ///< MeshDraw::mesh, in its own units (engine space, see GlMeshStore)
};

/// Surface look of one draw.
struct Material {
  ColorRgba color;        ///< multiplies the texture; alpha below 1 blends
  int textureId = -1;     ///< id from GlRenderer::CreateTexture; -1 means untextured
  float uvScaleU = 1.0f;  ///< texture repeats across the shape's U (ground tiles use > 1)
  float uvScaleV = 1.0f;  ///< texture repeats across the shape's V
};

/// One shape placed in the world.
struct MeshDraw {
  MeshShape shape = MeshShape::kBox;
  Mat4 world;  ///< model-to-world transform (metres)
  Material material;
  bool castsShadow = true;  ///< drawn into the shadow map on the highest quality
  /// kCustom: the mesh to draw (owned by the scene; it outlives the frame's drawing).
  const engine::Mesh* mesh = nullptr;
  bool isStatic = false;       ///< never moves while shown: its shadow may be kept between frames
  bool contactShadow = false;  ///< a soft ground patch, drawn only on the medium quality
  float minDistance = 0.0f;    ///< drawn only from this far from the camera (metres; 0 no limit)
  float maxDistance = 0.0f;    ///< and no farther than this (metres; 0 no limit)
  bool mainViewOnly = false;   ///< left out of the inset view (the mirror): marks for looking ahead
};

/// The camera the frame is seen through.
struct CameraView {
  Vec3f position;            ///< world position (metres); used for fog distance
  Mat4 view;                 ///< world-to-camera matrix (right-handed, looks down -Z)
  float fovYDeg = 60.0f;     ///< vertical field of view, degrees
  float nearPlane = 0.1f;    ///< metres
  float farPlane = 1000.0f;  ///< metres
};

/// The one directional light.
struct SunLight {
  Vec3f direction{-0.4f, -1.0f, -0.3f};    ///< from the sun toward the scene; need not be unit length
  ColorRgba color{1.0f, 0.96f, 0.88f, 1};  ///< diffuse colour
  ColorRgba ambient{0.35f, 0.38f, 0.45f, 1};
};

/// Vertical background gradient; the bottom colour is also the fog colour.
struct SkyGradient {
  ColorRgba top{0.25f, 0.45f, 0.85f, 1};
  ColorRgba bottom{0.75f, 0.85f, 0.95f, 1};
};

/// Linear distance fog toward the sky's bottom colour.
struct FogSettings {
  float start = 80.0f;  ///< metres from the camera where fog begins
  float end = 400.0f;   ///< metres where only fog is seen
};

/// A rectangle in window space built like a UI rect: anchors are fractions 0..1 of the window
/// (x from the left, y from the BOTTOM), offsets are pixels added to the anchor points. With
/// anchorMin == anchorMax the rect has a fixed pixel size around that point.
struct UiRect {
  float anchorMinX = 0.0f, anchorMinY = 0.0f;
  float anchorMaxX = 0.0f, anchorMaxY = 0.0f;
  float offsetMinX = 0.0f, offsetMinY = 0.0f;  ///< pixels added to the lower-left corner
  float offsetMaxX = 0.0f, offsetMaxY = 0.0f;  ///< pixels added to the upper-right corner
};

enum class UiKind {
  kPanel,  ///< flat coloured (or textured) rectangle
  kImage,  ///< like a panel, but only the part given by fillAmount/fillDirection is drawn
  kText,   ///< a line of text
};

/// Which edge a partly filled image grows from.
enum class FillDirection {
  kLeftToRight,
  kRightToLeft,
  kBottomToTop,
  kTopToBottom,
};

enum class TextAlign {
  kLeft,
  kCenter,
  kRight,
};

/// One UI element; elements are drawn in list order, later ones on top.
struct UiElement {
  UiKind kind = UiKind::kPanel;
  UiRect rect;
  ColorRgba color;          ///< fill or text colour
  float alpha = 1.0f;       ///< canvas group alpha (product of all groups above), multiplies color.a
  int textureId = -1;       ///< panels and images: optional texture, -1 for none
  float fillAmount = 1.0f;  ///< images: visible fraction 0..1 (clamped)
  FillDirection fillDirection = FillDirection::kLeftToRight;
  std::string text;                    ///< texts: ASCII; other bytes draw as '?'
  float fontSizePx = 24.0f;            ///< texts: line height in pixels before uiScale
  TextAlign align = TextAlign::kLeft;  ///< texts: horizontal placement; always centred vertically
  bool bold = false;                   ///< texts: bold face when the bold font is present
};

/// A rectangle the pointer can press; the topmost (last listed) hit wins.
struct Clickable {
  int id = 0;
  UiRect rect;
};

/// A second, small view of the world drawn over the interface (the bus's rear mirror), at the
/// quality's resolution scale like the main view.
struct InsetView {
  CameraView camera;
  int x = 0, y = 0, width = 0, height = 0;  ///< where, in window pixels from the lower left
  bool mirrored = false;  ///< the camera flips left and right, so front faces wind clockwise
};

/// What the game loop knows of a frame that decides whether the renderer may show the last frame's
/// world picture in it (see PictureReuse). The default draws every frame's own picture.
struct FrameContinuity {
  std::uintptr_t scene = 0;  ///< the active scene's identity, only compared between frames
  bool paused = false;       ///< game time stopped (pause menu, desk pause)
  bool suspended = false;    ///< a full-screen ad covers the game
  bool fresh = true;         ///< this frame shows its own picture (after an undrawn frame, a screenshot)
};

/// Everything one frame draws. The renderer keeps no scene state of its own between frames
/// except textures, so an adapter can rebuild this from the scene every frame.
struct RenderFrame {
  std::vector<MeshDraw> meshes;
  CameraView camera;
  SunLight sun;
  SkyGradient sky;
  FogSettings fog;
  std::vector<UiElement> ui;
  std::vector<Clickable> clickables;
  float uiScale = 1.0f;            ///< multiplies every UI pixel offset and font size
  std::optional<InsetView> inset;  ///< drawn last, over the interface; none by default
  FrameContinuity continuity;
};

}  // namespace app
