#pragma once

#include <string>

#include "app/render/RenderFrame.h"

namespace engine {
class Engine;
}

namespace app {

class GlRenderer;
class SceneRenderAdapter;

/// Writes, next to a screenshot, where a checker should look (image pixels from the top-left):
///   scene NAME
///   context es|desktop                    the kind of GL context that drew the picture
///   sky X Y / ground X Y                 sample points
///   draws N / triangles N                 GL draws and triangles the driver received for the frame
///   player X Y                            the player's bus, when it is in view
///   text OBJECT X0 Y0 X1 Y1 R G B         glyph box and colour of every drawn text
///   button OBJECT X0 Y0 X1 Y1             every clickable button
class ScreenshotRegions {
 public:
  static bool Write(const std::string& path, engine::Engine& engine, const SceneRenderAdapter& adapter,
                    const GlRenderer& renderer, const RenderFrame& frame, int width, int height);
};

}  // namespace app
