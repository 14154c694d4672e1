#include "app/input/MenuFocus.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

float Cx(const PixelRect& r) {
  return (r.x0 + r.x1) * 0.5f;
}
float Cy(const PixelRect& r) {
  return (r.y0 + r.y1) * 0.5f;
}

// The nearest target whose centre lies in the direction (dx, dy) from `from`; sideways distance
// counts double, so a button straight ahead wins over a nearer one off to the side.
int Nearest(const std::vector<MenuFocus::Target>& targets, int from, float dx, float dy) {
  const PixelRect& f = targets[static_cast<std::size_t>(from)].rect;
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    const float vx = Cx(targets[i].rect) - Cx(f), vy = Cy(targets[i].rect) - Cy(f);
    const float ahead = vx * dx + vy * dy;
    if (ahead <= 1.0f) continue;
    const float side = std::fabs(vx * dy - vy * dx);
    const float score = ahead + 2.0f * side;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

std::optional<int> MenuFocus::Step(const InputActions& a, const std::vector<Target>& targets, bool arrows) {
  int current = -1;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].key == focused_) current = static_cast<int>(i);
  }
  if (current < 0) focused_ = nullptr;

  if (arrows && a.back) {
    // The back button drawn last is the one on top.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
      if (it->cancel) return it->id;
    }
  }
  if (targets.empty()) return std::nullopt;

  const bool move =
      a.focusNext || a.focusPrev || (arrows && (a.focusUp || a.focusDown || a.focusLeft || a.focusRight));
  if (move) {
    const int n = static_cast<int>(targets.size());
    int next = current;
    if (current < 0) {
      // Into the window on top: its first button (its last for Shift+Tab).
      int first = -1, last = -1;
      for (int i = 0; i < n; ++i) {
        if (!targets[static_cast<std::size_t>(i)].inFront) continue;
        if (first < 0) first = i;
        last = i;
      }
      if (first < 0) {
        first = 0;
        last = n - 1;
      }
      next = a.focusPrev ? last : first;
    } else if (a.focusNext) {
      next = (current + 1) % n;
    } else if (a.focusPrev) {
      next = (current + n - 1) % n;
    } else {
      const float dx = a.focusRight ? 1.0f : a.focusLeft ? -1.0f : 0.0f;
      const float dy = a.focusUp ? 1.0f : a.focusDown ? -1.0f : 0.0f;
      const int found = Nearest(targets, current, dx, dy);
      if (found >= 0) next = found;
    }
    focused_ = targets[static_cast<std::size_t>(next)].key;
    current = next;
  }
  if (a.press && current >= 0) return targets[static_cast<std::size_t>(current)].id;
  return std::nullopt;
}

std::optional<PixelRect> MenuFocus::FocusedRect(const std::vector<Target>& targets) const {
  if (focused_ == nullptr) return std::nullopt;
  for (const Target& t : targets) {
    if (t.key == focused_) return t.rect;
  }
  return std::nullopt;
}

void MenuFocus::AddFrame(RenderFrame& frame, const PixelRect& r, float uiScale) {
  const float s = uiScale > 0.0f ? uiScale : 1.0f;
  const float w = kFrameWidth;
  // Window pixels as offsets from the lower-left corner, in the units the layout scales.
  const auto edge = [&](float x0, float y0, float x1, float y1) {
    UiElement e;
    e.kind = UiKind::kPanel;
    e.rect = {0, 0, 0, 0, x0 / s, y0 / s, x1 / s, y1 / s};
    e.color = {1.0f, 1.0f, 1.0f, 1.0f};
    frame.ui.push_back(e);
  };
  edge(r.x0 - w, r.y0 - w, r.x1 + w, r.y0);
  edge(r.x0 - w, r.y1, r.x1 + w, r.y1 + w);
  edge(r.x0 - w, r.y0, r.x0, r.y1);
  edge(r.x1, r.y0, r.x1 + w, r.y1);
}

}  // namespace app
