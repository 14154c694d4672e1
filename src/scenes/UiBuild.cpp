/*
 * Builds interface elements in layers: Element makes a child with a UiRect, Panel adds an image to
 * it, and the buttons, windows and screens are put together from these. Children are drawn in the
 * order they are added, so backgrounds come first. Windows and loading screens are returned
 * hidden, for the caller to show.
 */
#include "scenes/UiBuild.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace UiBuild {

// Both anchors are the same point, so the size stays fixed whatever the parent's. A 64 px square
// at anchor (1, 1) with offset (-44, -44) spans -76 to -12 on both axes, leaving 12 px to the
// corner.
Rect Centered(Vec2 anchor, Vec2 size, Vec2 offset) {
  return Rect(anchor, anchor, {offset.x - size.x / 2, offset.y - size.y / 2},
              {offset.x + size.x / 2, offset.y + size.y / 2});
}

SceneObject& Element(SceneObject& parent, const std::string& name, const Rect& rect) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<engine::UiRect>(rect.anchorMin, rect.anchorMax, rect.offsetMin, rect.offsetMax);
  return o;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, const Rect& rect, Color color) {
  SceneObject& o = Element(parent, name, rect);
  o.AddComponent<engine::Image>(color);
  return o;
}

engine::Image& Picture(SceneObject& parent, const std::string& name, const Rect& rect, Color color) {
  return *Panel(parent, name, rect, color).GetComponent<engine::Image>();
}

engine::Text& Label(SceneObject& parent, const std::string& name, const Rect& rect, const std::string& text,
                    float size, Color color) {
  return Element(parent, name, rect).AddComponent<engine::Text>(text, size, color);
}

engine::Button& ButtonAt(SceneObject& parent, const std::string& name, const Rect& rect,
                         const std::string& label, Color color) {
  // Image, button and text share one object, so a caller can fetch the Text from the button's
  // object, as UiKit does to enlarge its arrows.
  SceneObject& o = Panel(parent, name, rect, color);
  auto& b = o.AddComponent<engine::Button>();
  b.SetLabel(label);
  o.AddComponent<engine::Text>(label, 26.0f, kInk).SetBold(true);
  return b;
}

SceneObject& Window(SceneObject& root, const std::string& name, const std::string& title, float height,
                    Color accent) {
  SceneObject& dim =
      Panel(root, name, Rect(Vec2{0, 0}, Vec2{1, 1}, {-kUnderSideStrips, 0}, {kUnderSideStrips, 0}), kDim);
  SceneObject& box = Panel(dim, "Window", Centered({0.5f, 0.5f}, {520, height}), kPanel);
  Panel(box, "TitleBand", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -76}, {0, 0}), accent);
  Label(box, "Title", Rect(Vec2{0, 1}, Vec2{1, 1}, {0, -70}, {0, -6}), title, 44.0f).SetBold(true);
  // The dimmed parent is what gets hidden, not the returned box; to show the window, activate
  // box.Parent().
  dim.SetActive(false);
  return box;
}

SceneObject& AddScreenBacking(SceneObject& screen, Color color) {
  SceneObject& backing = Panel(
      screen, "Backing", Rect(Vec2{0, 0}, Vec2{1, 1}, {-kUnderSideStrips, 0}, {kUnderSideStrips, 0}), color);
  backing.AddComponent<engine::Button>();
  return backing;
}

SceneObject& AddLockMark(SceneObject& button, float scale) {
  SceneObject& lock = Panel(button, "Lock", Rect{}, Color::Rgb(25, 30, 45, 0.82f));
  const Color metal = Color::Rgb(200, 205, 215);
  const auto at = [scale](float w, float h, float y) {
    // The second term keeps the point 10 px above the centre fixed while the padlock shrinks
    // around it. At scale 0.5 the shackle moves from 26 to 13 + 5 = 18.
    return Centered({0.5f, 0.5f}, {w * scale, h * scale}, {0, y * scale + 10.0f * (1.0f - scale)});
  };
  // A padlock: shackle over a body.
  Panel(lock, "Shackle", at(44, 40, 26), metal);
  // The hole covers the shackle's middle and leaves a rim of 9 px at the sides and 12 px on top.
  // The body comes last and hides the lower ends.
  Panel(lock, "ShackleHole", at(26, 28, 20), Color::Rgb(40, 45, 60));
  Panel(lock, "LockBody", at(66, 50, -6), metal);
  Label(lock, "LockedText", {{0, 0}, {1, 0}, {0, 6}, {0, 6 + 28 * scale}}, "LOCKED", 18.0f,
        Color::Rgb(235, 240, 250))
      .SetBold(true);
  return lock;
}

LoadingScreen AddLoadingScreen(SceneObject& root, const std::string& panelName, const std::string& barName) {
  SceneObject& loading =
      Panel(root, panelName, Rect(Vec2{0, 0}, Vec2{1, 1}, {-kUnderSideStrips, 0}, {kUnderSideStrips, 0}),
            Color::Rgb(250, 200, 80));
  loading.AddComponent<engine::Button>();
  Label(loading, "LoadingText", Centered({0.5f, 0.5f}, {600, 80}, {0, 40}), "LOADING...", 48.0f, kInk)
      .SetBold(true);
  Panel(loading, "LoadingBarBack", Centered({0.5f, 0.5f}, {640, 26}, {0, -40}), Color::Rgb(60, 60, 70));
  // The bar has the same rectangle as its back, which stays visible where the fill has not yet
  // reached.
  engine::Image& bar =
      Picture(loading, barName, Centered({0.5f, 0.5f}, {640, 26}, {0, -40}), Color::Rgb(40, 160, 90));
  bar.SetFillMethod(engine::Image::Fill::kHorizontal);
  bar.SetFillAmount(0.0f);
  loading.SetActive(false);
  return {&loading, &bar};
}

}  // namespace UiBuild
