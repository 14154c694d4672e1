/*
 * Builds the menu's interface pieces as child objects of a given parent. Element makes the child
 * and its rectangle; Panel adds a fill to it, Label a text, and ButtonAt, Window and CashPanel are
 * put together from these. Nothing is kept here between calls: the scene tree holds the result and
 * callers mostly get a reference into it. AddSlide stands apart, registering a clip that later
 * shifts an object already laid out.
 */
#include "scenes/MenuWidgets.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace menu_widgets {

Rect Fill() {
  return {};
}

// Both anchors coincide, so the size does not follow the parent's. The cash panel, 230 x 60 at
// offset (140, -46) from the top left, spans x 25 to 255 and y -76 to -16, with y counting
// upwards.
Rect Centered(Vec2 anchor, Vec2 size, Vec2 offset) {
  return {anchor,
          anchor,
          {offset.x - size.x / 2, offset.y - size.y / 2},
          {offset.x + size.x / 2, offset.y + size.y / 2}};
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

engine::Text& Label(SceneObject& parent, const std::string& name, const Rect& rect, const std::string& text,
                    float size, Color color) {
  return Element(parent, name, rect).AddComponent<engine::Text>(text, size, color);
}

void Title(SceneObject& parent, const std::string& name, const Rect& rect, const std::string& text,
           float size) {
  SceneObject& o = Element(parent, name, rect);
  Rect shadow = Fill();
  // Equal shifts of both corners move the copy 4 right and 5 down without resizing it.
  shadow.offsetMin = {4, -5};
  shadow.offsetMax = {4, -5};
  Label(o, "Shadow", shadow, text, size, Color::Rgb(10, 20, 40, 0.55f)).SetBold(true);
  Label(o, "Text", Fill(), text, size, Color::White()).SetBold(true);
}

engine::Button& ButtonAt(SceneObject& parent, const std::string& name, const Rect& rect,
                         const std::string& label, Color color, float textSize) {
  SceneObject& o = Panel(parent, name, rect, color);
  auto& b = o.AddComponent<engine::Button>();
  b.SetLabel(label);
  // A darker lip along the bottom edge reads as a pressable key.
  Panel(o, "Lip", {{0, 0}, {1, 0}, {0, 0}, {0, 6}}, Color::Rgb(0, 0, 0, 0.22f));
  // A channel sum below 1.4 gets white text: kGo gives (70 + 190 + 90) / 255 = 1.37 and is white,
  // kButton gives 1.90 and is ink.
  const bool dark = color.r + color.g + color.b < 1.4f;
  o.AddComponent<engine::Text>(label, textSize, dark ? Color::White() : colors::kInk).SetBold(true);
  return b;
}

void CatchPointer(SceneObject& o) {
  if (o.GetComponent<engine::Button>() == nullptr) o.AddComponent<engine::Button>();
}

SceneObject& Window(SceneObject& parent, const std::string& name, const Rect& rect, const std::string& title,
                    Color accent) {
  SceneObject& edge = Panel(parent, name, rect, colors::kPanelEdge);
  CatchPointer(edge);
  // The inset of 4 on each side leaves the edge panel showing as the frame.
  SceneObject& body = Panel(edge, "Body", {{0, 0}, {1, 1}, {4, 4}, {-4, -4}}, colors::kPanel);
  Panel(body, "TitleBand", {{0, 1}, {1, 1}, {0, -72}, {0, 0}}, accent);
  Label(body, "Title", {{0, 1}, {1, 1}, {0, -66}, {0, -6}}, title, 42.0f).SetBold(true);
  return body;
}

engine::Text& CashPanel(SceneObject& parent, const std::string& textName) {
  SceneObject& cash = Panel(parent, "CashPanel", Centered({0, 1}, {230, 60}, {140, -46}), colors::kPanel);
  Panel(cash, "CashIcon", Centered({0, 0.5f}, {42, 42}, {32, 0}), Color::Rgb(90, 200, 90))
      .GetComponent<engine::Image>()
      ->SetPicture("CashIcon");
  // The text starts at 0.26 of 230, about 60, clear of the icon, which spans 11 to 53.
  engine::Text& text = Label(cash, textName, {{0.26f, 0}, {1, 1}, {0, 0}, {-10, 0}}, "0", 34.0f);
  text.SetBold(true);
  return text;
}

Loading LoadingPanel(SceneObject& parent) {
  return UiBuild::AddLoadingScreen(parent, "LoadingPanel", "LoadingBar");
}

void AddSlide(engine::Animation& animation, const std::string& clip, Vec2 from, Vec2 to, float seconds,
              bool show, bool hideAtEnd) {
  // The resting offsets are read now and copied into the clip, so lay the object out before adding
  // clips, and add them while it is at rest. Replays then start from the same place instead of
  // adding up.
  const auto* rect = animation.Object().GetComponent<engine::UiRect>();
  const Vec2 restMin = rect != nullptr ? rect->offsetMin : Vec2{};
  const Vec2 restMax = rect != nullptr ? rect->offsetMax : Vec2{};
  animation.AddClip({clip, seconds, [=](SceneObject& o, float t) {
                       if (show && t == 0.0f) o.SetActive(true);
                       // Ease out: quick start, soft landing.
                       const float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
                       // At t = 0.5 e is already 0.875; at t = 1 it is 1, which ends the slide at
                       // rest plus `to`.
                       const Vec2 d{from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e};
                       if (auto* r = o.GetComponent<engine::UiRect>()) {
                         r->offsetMin = {restMin.x + d.x, restMin.y + d.y};
                         r->offsetMax = {restMax.x + d.x, restMax.y + d.y};
                       }
                       if (hideAtEnd && t >= 1.0f) o.SetActive(false);
                     }});
}

}  // namespace menu_widgets
