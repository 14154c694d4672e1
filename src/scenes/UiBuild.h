#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// Small helpers the scene builders lay their interfaces out with. Rects are anchors on the parent
/// and offsets in reference pixels of a 1280 × 720 screen (see engine::UiRect).
namespace UiBuild {

struct Rect {
  engine::Vec2 anchorMin{0, 0};
  engine::Vec2 anchorMax{1, 1};
  engine::Vec2 offsetMin{0, 0};
  engine::Vec2 offsetMax{0, 0};
  Rect() = default;
  Rect(engine::Vec2 amin, engine::Vec2 amax, engine::Vec2 omin = {}, engine::Vec2 omax = {})
      : anchorMin(amin), anchorMax(amax), offsetMin(omin), offsetMax(omax) {}
};

/// A fixed-size element of size reference pixels centred at anchor + offset.
Rect Centered(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset = {});

inline const engine::Color kPanel = engine::Color::Rgb(20, 40, 70, 0.75f);
inline const engine::Color kButton = engine::Color::Rgb(255, 190, 40);
inline const engine::Color kDim = engine::Color::Rgb(10, 20, 40, 0.6f);
inline const engine::Color kInk = engine::Color::Rgb(30, 30, 40);
/// How far past the left and right edge a full-screen backdrop or dim screen reaches (reference
/// pixels): a wide phone keeps side strips clear of the interface for its cut-out (48 px), and what
/// covers the whole screen should cover them too.
inline constexpr float kUnderSideStrips = 60.0f;

/// A child of parent with a UiRect.
engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, const Rect& rect);
/// An element with a plain coloured image.
engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                           engine::Color color);
engine::Image& Picture(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                       engine::Color color);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                    const std::string& text, float size, engine::Color color = engine::Color::White());
/// A coloured button with its label in dark bold type.
engine::Button& ButtonAt(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                         const std::string& label, engine::Color color = kButton);
/// A centred window of 520 × height on a dimmed screen ("name", hidden; the dim reaches under the
/// side strips), its title on a band of the
/// accent colour; returns the window, in which the caller lays out the buttons.
engine::SceneObject& Window(engine::SceneObject& root, const std::string& name, const std::string& title,
                            float height, engine::Color accent);

/// The backing of a screen that covers the scene under it: a panel of color over the whole of
/// screen and under the side strips, that catches the pointer. Call it before adding the screen's
/// content (children drawn later lie on top), and keep the content in screen itself, clear of the
/// strips.
engine::SceneObject& AddScreenBacking(engine::SceneObject& screen, engine::Color color);

/// A level button's lock mark, "Lock", over the whole of button: a dark veil with a padlock and
/// "LOCKED" under it, the padlock scale times the size it has on a 140 px high button. The lists
/// hide it on the levels that are open.
engine::SceneObject& AddLockMark(engine::SceneObject& button, float scale = 1.0f);

/// A loading screen and its bar, both hidden / empty.
struct LoadingScreen {
  engine::SceneObject* panel = nullptr;
  engine::Image* bar = nullptr;
};
/// The loading screen over the whole of root, reaching under the side strips as the dim screens
/// do (a loading screen that stops short of them shows the scene being left in two bands), with
/// "LOADING..." and a bar that fills from the left. It catches the pointer, so nothing under it is
/// pressed while the next scene loads. panelName / barName are the objects' names.
LoadingScreen AddLoadingScreen(engine::SceneObject& root, const std::string& panelName,
                               const std::string& barName);

}  // namespace UiBuild
