/*
 * Builds overlays by appending panels and text to a frame's ui list, without keeping any state.
 * Each function pushes its background before its text, and the help panel takes its height from
 * the number of rows in the key table.
 */
#include "app/demo/HudOverlay.h"

namespace app {

const HudOverlay::HelpLine HudOverlay::kHelpLines[] = {
    {"W / Up", "throttle"},
    {"S / Down", "brake"},
    {"A D / Left Right", "steer"},
    {"Space", "handbrake"},
    {"E", "engine on / off"},
    {"1 / 2 / G", "drive / reverse / toggle gear"},
    {"R", "reset bus"},
    {"H", "horn"},
    {"M", "rear-view mirror"},
    {"P / Escape", "pause"},
    {"F1", "this help"},
    {"F3", "frame time"},
    {"F11", "fullscreen"},
    {"Mouse drag / touch", "turn the on-screen wheel"},
    {"Click / tap", "press a button"},
    {"Gamepad", "stick steers, triggers drive / brake"},
};
const int HudOverlay::kHelpLineCount = static_cast<int>(sizeof(kHelpLines) / sizeof(kHelpLines[0]));

void HudOverlay::AddFrameTime(RenderFrame& frame, const std::string& text) {
  UiElement bg;
  bg.kind = UiKind::kPanel;
  // All four anchors are 0, so the offsets run from the window's lower-left corner.
  bg.rect = {0, 0, 0, 0, 8, 8, 330, 34};
  bg.color = {0, 0, 0, 0.55f};
  frame.ui.push_back(bg);
  UiElement line;
  line.kind = UiKind::kText;
  line.rect = {0, 0, 0, 0, 16, 8, 330, 34};
  line.color = {0.6f, 1.0f, 0.6f, 1};
  line.fontSizePx = 18;
  line.text = text;
  frame.ui.push_back(line);
}

void HudOverlay::AddPaused(RenderFrame& frame) {
  UiElement dim;
  // Anchors 0 to 1 with zero offsets stretch the element over the whole window.
  dim.rect = {0, 0, 1, 1, 0, 0, 0, 0};
  dim.color = {0, 0, 0, 0.45f};
  frame.ui.push_back(dim);
  UiElement text;
  text.kind = UiKind::kText;
  text.rect = {0, 0.5f, 1, 0.5f, 0, -40, 0, 40};
  text.text = "Paused";
  text.fontSizePx = 64;
  text.bold = true;
  text.align = TextAlign::kCenter;
  frame.ui.push_back(text);
}

void HudOverlay::AddHelp(RenderFrame& frame) {
  constexpr float kLine = 26.0f;
  // Half the panel's height: 16 rows of 26 give 208, plus 40 for title and margins, so 248 above
  // and below the centre.
  const float half = kHelpLineCount * kLine * 0.5f + 40.0f;
  UiElement panel;
  panel.kind = UiKind::kPanel;
  panel.rect = {0.5f, 0.5f, 0.5f, 0.5f, -300, -half, 300, half};
  panel.color = {0.05f, 0.07f, 0.1f, 0.85f};
  frame.ui.push_back(panel);
  UiElement title;
  title.kind = UiKind::kText;
  title.rect = {0.5f, 0.5f, 0.5f, 0.5f, -280, half - 44, 280, half - 8};
  title.text = "Keys";
  title.bold = true;
  title.fontSizePx = 28;
  title.align = TextAlign::kCenter;
  frame.ui.push_back(title);
  for (int i = 0; i < kHelpLineCount; ++i) {
    UiElement line;
    line.kind = UiKind::kText;
    // Rows run downwards: the first has its top at 248 - 52 = 196, the last ends at -220, 28 above
    // the panel's lower edge.
    const float top = half - 52 - static_cast<float>(i) * kLine;
    line.rect = {0.5f, 0.5f, 0.5f, 0.5f, -270, top - kLine, -70, top};
    line.text = kHelpLines[i].keys;
    line.fontSizePx = 19;
    line.bold = true;
    line.color = {1.0f, 0.85f, 0.4f, 1};
    frame.ui.push_back(line);
    // push_back copied the key text, so the same element can be changed into the action column.
    line.rect = {0.5f, 0.5f, 0.5f, 0.5f, -60, top - kLine, 280, top};
    line.text = kHelpLines[i].action;
    line.bold = false;
    line.color = {0.9f, 0.92f, 0.95f, 1};
    frame.ui.push_back(line);
  }
}

}  // namespace app
