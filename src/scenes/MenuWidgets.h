#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "engine/render/Color.h"
#include "scenes/UiBuild.h"

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// The building blocks of the menu scenes (splash, main menu, level lists): framed panels,
/// readable buttons, the loading panel and the sliding clips, in one look.
///
/// Rects are in the interface's reference pixels (1280 x 720), anchors 0..1 of the parent.
namespace menu_widgets {

/// Anchors and offsets of an element (see engine::UiRect).
struct Rect {
  engine::Vec2 anchorMin{0, 0};
  engine::Vec2 anchorMax{1, 1};
  engine::Vec2 offsetMin{0, 0};
  engine::Vec2 offsetMax{0, 0};
};

/// The whole parent.
Rect Fill();
/// A fixed-size element of size centred at anchor + offset.
Rect Centered(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset = {});

namespace colors {
const engine::Color kPanel = engine::Color::Rgb(18, 36, 66, 0.92f);
const engine::Color kPanelEdge = engine::Color::Rgb(255, 190, 40);
const engine::Color kButton = engine::Color::Rgb(255, 190, 40);
const engine::Color kGo = engine::Color::Rgb(70, 190, 90);
const engine::Color kQuiet = engine::Color::Rgb(60, 90, 140);
const engine::Color kInk = engine::Color::Rgb(30, 30, 40);
const engine::Color kPaper = engine::Color::Rgb(235, 240, 250);
const engine::Color kLocked = engine::Color::Rgb(90, 96, 110);
}  // namespace colors

engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name, const Rect& rect);
engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                           engine::Color color);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                    const std::string& text, float size, engine::Color color = engine::Color::White());
/// A title with a soft drop shadow.
void Title(engine::SceneObject& parent, const std::string& name, const Rect& rect, const std::string& text,
           float size);
/// A coloured button with a bold label (and its label for tools). Unbound.
engine::Button& ButtonAt(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                         const std::string& label, engine::Color color = colors::kButton,
                         float textSize = 28.0f);
/// A framed window: an edge, the body, a title band with the title. Catches the pointer, so
/// buttons laid out under it cannot be pressed through it. Returns the body.
engine::SceneObject& Window(engine::SceneObject& parent, const std::string& name, const Rect& rect,
                            const std::string& title, engine::Color accent = colors::kQuiet);
/// Makes an element catch clicks and touches (an unbound button), so nothing under it is pressed.
void CatchPointer(engine::SceneObject& o);

/// The player's cash at the top left: a panel with the cash picture and the amount ("0").
engine::Text& CashPanel(engine::SceneObject& parent, const std::string& textName);

/// The loading panel "LoadingPanel" (hidden) over the whole parent and under its side strips, and
/// its bar "LoadingBar" (empty, fills from the left); see UiBuild::AddLoadingScreen.
using Loading = UiBuild::LoadingScreen;
Loading LoadingPanel(engine::SceneObject& parent);

/// Adds a clip that moves the object's rect by `from` .. `to` reference pixels from where it is laid
/// out (eased), over seconds. show: the clip makes the object active when it starts; hideAtEnd: it
/// hides it when it ends (so a panel slid out of view cannot be pressed or focused).
void AddSlide(engine::Animation& animation, const std::string& clip, engine::Vec2 from, engine::Vec2 to,
              float seconds, bool show, bool hideAtEnd);

}  // namespace menu_widgets
