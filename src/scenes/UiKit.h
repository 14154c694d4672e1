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
class DrivingControls;

/// The building blocks of the in-level interfaces, laid out for 1280 × 720 by anchors on the
/// parent and offsets in reference pixels (see engine::UiRect).
namespace UiKit {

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

engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, const Rect& rect);
engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                           engine::Color color);
engine::Image& Picture(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                       engine::Color color);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const Rect& rect, const std::string& text,
                    float size, engine::Color color = engine::Color::White());
engine::Button& ButtonAt(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                         const std::string& label, engine::Color color = kButton);
/// A centred window on a dimmed screen (hidden as laid out), with its title on a band of the
/// accent colour; returns the window (its parent is the dimmed screen).
engine::SceneObject& Window(engine::SceneObject& root, const std::string& name, const std::string& title,
                            float height, engine::Color accent);
/// The driving controls at the bottom of the HUD, bound to ui's handlers: ENGINE / STOP with their
/// lights and HORN at the left, RESET and MIRROR at the right, D and R with their lights and the
/// dashboard gear button, the steering wheel or the < > buttons, and the mirror view.
void DrivingControlsAt(engine::SceneObject& hud, DrivingControls& ui);

}  // namespace UiKit
