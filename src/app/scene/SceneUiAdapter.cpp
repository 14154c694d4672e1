/*
 * Walks the scene trees and writes a flat list of UI elements, in drawing order, plus the
 * clickable areas. Fill starts each root with the usable window; Visit narrows that context on the
 * way down, and AddElements emits what the object shows. The buttons_ list is built in step with
 * the clickables, so that ButtonAt can turn an id back into its button. The reserved edges and
 * safe sides are read during Fill and must be set before it.
 */
#include "app/scene/SceneUiAdapter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace app {

namespace {

ColorRgba Rgba(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

TextAlign AlignOf(engine::Text::Align a) {
  switch (a) {
    case engine::Text::Align::kLeft:
      return TextAlign::kLeft;
    case engine::Text::Align::kRight:
      return TextAlign::kRight;
    case engine::Text::Align::kCenter:
      break;
  }
  return TextAlign::kCenter;
}

// The renderer fills bars along an edge; a radial fill is drawn growing from the bottom, which shows
// the same fraction.
void ApplyFill(const engine::Image& image, UiElement& e) {
  switch (image.FillMethod()) {
    // Without a fill method the element stays the panel that AddElements made.
    case engine::Image::Fill::kNone:
      return;
    case engine::Image::Fill::kHorizontal:
      e.fillDirection = FillDirection::kLeftToRight;
      break;
    case engine::Image::Fill::kVertical:
    case engine::Image::Fill::kRadial:
      e.fillDirection = FillDirection::kBottomToTop;
      break;
  }
  e.kind = UiKind::kImage;
  e.fillAmount = image.FillAmount();
}

UiElement TextElement(const UiRect& rect, float alpha, std::string value, float size, ColorRgba color,
                      TextAlign align, bool bold) {
  UiElement e;
  e.kind = UiKind::kText;
  e.rect = rect;
  e.alpha = alpha;
  e.text = std::move(value);
  e.fontSizePx = size;
  e.color = color;
  e.align = align;
  e.bold = bold;
  return e;
}

}  // namespace

// Places the child's anchors between the parent's edges by linear interpolation, for anchors and
// offsets separately. Example along x: a parent with anchors 0..1 and offsets 48..-48, and a child
// with anchors 0.5..1 and offsets 10..-10, give anchors 0.5..1 and offsets 48 - 48 + 10 = 10 and
// 48 - 96 - 10 = -58. In a window 1600 wide that is 810 to 1542.
UiRect SceneUiAdapter::Compose(const UiRect& p, const engine::UiRect& c) {
  const auto along = [](float a0, float a1, float t) { return a0 + t * (a1 - a0); };
  UiRect r;
  r.anchorMinX = along(p.anchorMinX, p.anchorMaxX, c.anchorMin.x);
  r.anchorMaxX = along(p.anchorMinX, p.anchorMaxX, c.anchorMax.x);
  r.anchorMinY = along(p.anchorMinY, p.anchorMaxY, c.anchorMin.y);
  r.anchorMaxY = along(p.anchorMinY, p.anchorMaxY, c.anchorMax.y);
  r.offsetMinX = along(p.offsetMinX, p.offsetMaxX, c.anchorMin.x) + c.offsetMin.x;
  r.offsetMaxX = along(p.offsetMinX, p.offsetMaxX, c.anchorMax.x) + c.offsetMax.x;
  r.offsetMinY = along(p.offsetMinY, p.offsetMaxY, c.anchorMin.y) + c.offsetMin.y;
  r.offsetMaxY = along(p.offsetMinY, p.offsetMaxY, c.anchorMax.y) + c.offsetMax.y;
  return r;
}

void SceneUiAdapter::Fill(engine::Engine& engine, RenderFrame& frame, const TextureLookup& textures) {
  // Only the adapter's own lists are cleared. Ids restart at 0, so the caller must empty
  // frame.clickables first, as SceneRenderAdapter::Fill does, or old and new ids would clash.
  buttons_.clear();
  texts_.clear();
  mirrorRect_.reset();
  for (engine::Scene* scene : {&engine.CarryOverScene(), &engine.ActiveScene()}) {
    for (const auto& root : scene->Roots()) Visit(*root, Context{Usable()}, frame, textures);
  }
}

engine::Button* SceneUiAdapter::ButtonAt(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= buttons_.size()) return nullptr;
  return buttons_[static_cast<std::size_t>(id)];
}

// The context is passed by value, so changes made here reach the descendants but not the siblings.
void SceneUiAdapter::Visit(const engine::SceneObject& object, Context context, RenderFrame& frame,
                           const TextureLookup& textures) {
  // Returning here drops the whole subtree, not just this object.
  if (!object.ActiveInHierarchy() || object.PendingDestroy()) return;
  // Applied before the object's own elements are added, so a group affects its own object too. Two
  // nested groups of alpha 0.5 give 0.25, and an inner group cannot make buttons clickable again
  // once an outer one has blocked them.
  if (const auto* group = object.GetComponent<engine::CanvasGroup>(); group != nullptr && group->Enabled()) {
    context.alpha *= group->Alpha();
    context.clickable = context.clickable && group->BlocksPointer();
  }
  // An object without a rect draws nothing itself, but its children are still visited with the
  // inherited rect.
  if (const auto* rect = object.GetComponent<engine::UiRect>()) {
    context.rect = Compose(context.rect, *rect);
    AddElements(object, context, frame, textures);
  }
  for (const auto& child : object.Children()) Visit(*child, context, frame, textures);
}

void SceneUiAdapter::AddElements(const engine::SceneObject& object, const Context& context,
                                 RenderFrame& frame, const TextureLookup& textures) {
  auto* button = object.GetComponent<engine::Button>();
  // A disabled button counts as absent: no fade, no label and no clickable.
  if (button != nullptr && !button->Enabled()) button = nullptr;
  const auto* image = object.GetComponent<engine::Image>();
  const auto* text = object.GetComponent<engine::Text>();
  // A button that cannot be pressed is drawn faded, as the player expects of a disabled control.
  const float fade = button != nullptr && !button->Interactable() ? 0.5f : 1.0f;
  bool picture = false;
  if (image != nullptr && image->Enabled()) {
    UiElement e;
    e.kind = UiKind::kPanel;
    e.rect = context.rect;
    e.color = Rgba(image->GetColor());
    e.alpha = context.alpha * fade;
    if (!image->Picture().empty() && textures) e.textureId = textures(image->Picture());
    picture = !image->Picture().empty();
    if (image->Picture() == mirrorPicture) mirrorRect_ = context.rect;
    ApplyFill(*image, e);
    frame.ui.push_back(e);
  }
  if (text != nullptr && text->Enabled()) {
    // The index is taken before the push below, so it is the position the text element is about to
    // get. Button labels are not recorded.
    texts_.push_back({frame.ui.size(), object.Name()});
    frame.ui.push_back(TextElement(context.rect, context.alpha * fade, text->Value(), text->Size(),
                                   Rgba(text->GetColor()), AlignOf(text->Alignment()), text->Bold()));
  } else if (button != nullptr && !button->Label().empty() && !picture) {
    // The plate gives the label a background only if the object has no Image at all; a disabled
    // Image also rules it out.
    if (image == nullptr) {
      UiElement plate;
      plate.rect = context.rect;
      plate.color = {0.12f, 0.14f, 0.18f, 0.85f};
      plate.alpha = context.alpha * fade;
      frame.ui.push_back(plate);
    }
    frame.ui.push_back(TextElement(context.rect, context.alpha * fade, button->Label(), 26.0f, {1, 1, 1, 1},
                                   TextAlign::kCenter, true));
  }
  if (button != nullptr && context.clickable) {
    // The id is the list's size before the push, hence the button's own index. A faded button is
    // listed as well, since Interactable is not tested here.
    frame.clickables.push_back({static_cast<int>(buttons_.size()), context.rect});
    buttons_.push_back(button);
  }
}

}  // namespace app
