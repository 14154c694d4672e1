#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {

/// Surface look shared by any number of shape renderers: repainting a shared material repaints
/// every object that uses it (the garage paints the bus body this way).
struct Material {
  std::string name;
  Color color = Color::White();
  /// Name of a texture known to the front end; empty draws the plain colour. The colour (and a
  /// mesh's vertex colours) tint the texture where its alpha is 1 and leave it as it is where 0.
  std::string texture;
  /// 0 matte .. 1 shiny (default 0.2).
  float shininess = 0.2f;
  /// Drawn without lighting (signs, markings).
  bool unlit = false;

  static std::shared_ptr<Material> Make(std::string name, Color color, std::string texture = {}) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->texture = std::move(texture);
    return m;
  }
};

}  // namespace engine
