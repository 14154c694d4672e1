#include "app/render/ScreenshotRegions.h"

#include <fstream>

#include "app/render/GlRenderer.h"
#include "app/render/GlShader.h"
#include "app/render/UiLayout.h"
#include "app/scene/EngineSpace.h"
#include "app/scene/SceneRenderAdapter.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

// Names are written with spaces as underscores so that each line splits on whitespace.
std::string Word(std::string name) {
  for (char& c : name) c = c == ' ' ? '_' : c;
  return name.empty() ? "_" : name;
}

int Channel(float v) {
  return static_cast<int>(std::max(0.0f, std::min(1.0f, v)) * 255.0f);
}

}  // namespace

bool ScreenshotRegions::Write(const std::string& path, engine::Engine& engine,
                              const SceneRenderAdapter& adapter, const GlRenderer& renderer,
                              const RenderFrame& frame, int width, int height) {
  std::ofstream out(path);
  if (!out) return false;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  out << "scene " << Word(engine.ActiveScene().Name()) << '\n';
  out << "context " << (GlShader::ContextIsEs() ? "es" : "desktop") << '\n';
  // Three places high in the picture where the sky should show; the check takes the bluest, since
  // a sign or the guide arrow may hang in front of any one of them.
  for (int x : {width / 2, width / 8, width * 7 / 8}) out << "sky " << x << ' ' << height / 8 << '\n';
  out << "ground " << width / 8 << ' ' << height * 3 / 4 << '\n';
  // What the driver received for this frame, so scenes can be compared for draw cost.
  out << "draws " << renderer.LastDrawCalls() << '\n';
  out << "triangles " << renderer.LastTriangles() << '\n';
  if (engine::SceneObject* bus = engine.FindWithTag("Player")) {
    const Mat4 proj =
        Mat4::Perspective(frame.camera.fovYDeg, w / h, frame.camera.nearPlane, frame.camera.farPlane);
    const Vec3f view =
        frame.camera.view.TransformPoint(EngineSpace::Point(bus->TransformPoint({0, 1.5f, 0})));
    if (view.z < 0.0f) {
      const Vec3f ndc = proj.TransformPoint(view);
      out << "player " << static_cast<int>((ndc.x * 0.5f + 0.5f) * w) << ' '
          << static_cast<int>((0.5f - ndc.y * 0.5f) * h) << '\n';
    }
  }
  for (const auto& t : adapter.Ui().Texts()) {
    const UiElement& e = frame.ui[t.uiIndex];
    const PixelRect r = renderer.TextBounds(e, w, h, frame.uiScale);
    out << "text " << Word(t.object) << ' ' << static_cast<int>(r.x0) << ' ' << static_cast<int>(h - r.y1)
        << ' ' << static_cast<int>(r.x1) << ' ' << static_cast<int>(h - r.y0) << ' ' << Channel(e.color.r)
        << ' ' << Channel(e.color.g) << ' ' << Channel(e.color.b) << '\n';
  }
  for (const Clickable& c : frame.clickables) {
    const engine::Button* b = adapter.ButtonAt(c.id);
    if (b == nullptr) continue;
    const PixelRect r = UiLayout::Resolve(c.rect, w, h, frame.uiScale);
    out << "button " << Word(b->Object().Name()) << ' ' << static_cast<int>(r.x0) << ' '
        << static_cast<int>(h - r.y1) << ' ' << static_cast<int>(r.x1) << ' ' << static_cast<int>(h - r.y0)
        << '\n';
  }
  if (const auto& mirror = adapter.Ui().MirrorRect()) {
    const PixelRect r = UiLayout::Resolve(*mirror, w, h, frame.uiScale);
    out << "mirror " << static_cast<int>(r.x0) << ' ' << static_cast<int>(h - r.y1) << ' '
        << static_cast<int>(r.x1) << ' ' << static_cast<int>(h - r.y0) << '\n';
  }
  return static_cast<bool>(out);
}

}  // namespace app
