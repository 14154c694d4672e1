/*
 * Dresses a bare scene object as a walking person, assembled from low-polygon meshes whose colours
 * are baked into the vertices. The meshes for each pair of clothes and skin colours are made once
 * and cached, so a crowd shares geometry and one plain material. Dress then hangs the parts on
 * child objects and hands the body and limbs to FigureWalk, which moves them.
 */
#include "scenes/PassengerFigure.h"

#include <map>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/ShapeRenderer.h"
#include "game/route/FigureWalk.h"

using engine::Color;
using engine::Mesh;
using engine::MeshKit;
using engine::Vec3;

namespace {

using MeshPtr = std::shared_ptr<const Mesh>;

// The four meshes of one figure's look (the legs and arms are shared by both sides).
struct Look {
  // Limb meshes have their origin at the joint and hang down from it, so turning the limb's object
  // swings it from the hip or shoulder.
  MeshPtr body, leg, arm;
};

// Both the height of the leg's pivot and the length of the leg, so changing it keeps the soles on
// the ground.
constexpr float kHipHeight = 0.86f;
constexpr float kShoulderHeight = 1.38f;

Color Trousers(const Color& shirt) {
  // Dark trousers picked from the shirt, so a crowd does not all wear the same.
  const float pick = shirt.r * 3.0f + shirt.g * 5.0f + shirt.b * 7.0f;
  // Depends on the shirt alone, so a cached look always gets the same trousers. Pure green gives 5
  // x 10 = 50, remainder 2: the brown pair.
  const int k = static_cast<int>(pick * 10.0f) % 3;
  return k == 0 ? Color::Rgb(45, 55, 85) : k == 1 ? Color::Rgb(60, 60, 64) : Color::Rgb(90, 75, 60);
}

Look MakeLook(const Color& clothes, const Color& skin) {
  const Color hair = Color::Rgb(60, 42, 30);
  const Color shoes = Color::Rgb(35, 32, 30);
  const Color trousers = Trousers(clothes);
  auto body = std::make_shared<Mesh>();
  {
    MeshKit k(*body);
    k.Box({0, 0.9f, 0}, {0.32f, 0.14f, 0.2f}, trousers);
    k.Place({0, 1.2f, 0});
    k.Prism(MeshKit::RoundedRect(0.38f, 0.52f, 0.08f, 1), -0.11f, 0.11f, clothes);
    // Back to the figure's own origin, since the neck and head are given as heights above the
    // feet.
    k.Place({0, 0, 0});
    k.Tube({0, 1.44f, 0}, 0.05f, 0.05f, 0.06f, skin, 5);
    k.Ellipsoid({0, 1.59f, 0.01f}, {0.105f, 0.125f, 0.115f}, skin, 6, 4);
    // Set higher and further back than the head, which leaves the face showing toward +z, the way
    // the shoes point.
    k.Ellipsoid({0, 1.64f, -0.015f}, {0.112f, 0.09f, 0.12f}, hair, 6, 3);
  }
  auto leg = std::make_shared<Mesh>();
  {
    MeshKit k(*leg);
    k.Tube({0, -kHipHeight + 0.06f, 0}, 0.055f, 0.075f, kHipHeight - 0.06f, trousers, 5);
    // The shoe's underside is at -0.86, which is y = 0 under the hip pivot.
    k.Box({0, -kHipHeight + 0.035f, 0.04f}, {0.1f, 0.07f, 0.22f}, shoes, 0,
          MeshKit::kAllFaces & ~MeshKit::kBottom);
  }
  auto arm = std::make_shared<Mesh>();
  {
    MeshKit k(*arm);
    k.Tube({0, -0.5f, 0}, 0.045f, 0.055f, 0.52f, clothes, 5);
    k.Ellipsoid({0, -0.56f, 0}, {0.045f, 0.06f, 0.04f}, skin, 5, 2);
  }
  return {body, leg, arm};
}

// Looks are made once per pair of colours and shared by every figure wearing them.
const Look& LookFor(const Color& clothes, const Color& skin) {
  using Key = std::tuple<float, float, float, float, float, float>;
  // Map nodes stay put as others are added, so a returned reference remains valid for the whole
  // run.
  static std::map<Key, Look> looks;
  const Key key{clothes.r, clothes.g, clothes.b, skin.r, skin.g, skin.b};
  auto it = looks.find(key);
  if (it == looks.end()) it = looks.emplace(key, MakeLook(clothes, skin)).first;
  return it->second;
}

const MeshPtr& ContactPatch() {
  static const MeshPtr patch = [] {
    auto m = std::make_shared<Mesh>();
    // Lifted 2 cm so it does not flicker against the ground.
    MeshKit(*m).Quad({-0.4f, 0.02f, 0.4f}, {0.4f, 0.02f, 0.4f}, {0.4f, 0.02f, -0.4f}, {-0.4f, 0.02f, -0.4f},
                     Color{1, 1, 1, 0.65f});
    return m;
  }();
  return patch;
}

}  // namespace

// Meant to be called once per figure, as each call adds a new set of children and components.
void PassengerFigure::Dress(engine::SceneObject& figure, const std::shared_ptr<engine::Material>& clothes,
                            const std::shared_ptr<engine::Material>& skin) {
  using engine::ShapeRenderer;
  static const auto plain = engine::Material::Make("Figure", Color::White());
  static const auto contact = engine::Material::Make("ContactShadow", Color::White());
  // Only the colours of the two materials are used; a null one counts as white.
  const Look& look = LookFor(clothes ? clothes->color : Color::White(), skin ? skin->color : Color::White());
  engine::SceneObject& body = figure.CreateChild("Body");
  body.AddComponent<ShapeRenderer>(look.body, plain);
  auto& walk = figure.AddComponent<FigureWalk>();
  walk.body = &body;
  // The order here is also the index in walk.limbs: left leg, right leg, left arm, right arm.
  const struct {
    const char* name;
    Vec3 at;
    const MeshPtr* mesh;
  } limbs[] = {{"LegL", {-0.09f, kHipHeight, 0}, &look.leg},
               {"LegR", {0.09f, kHipHeight, 0}, &look.leg},
               {"ArmL", {-0.235f, kShoulderHeight, 0}, &look.arm},
               {"ArmR", {0.235f, kShoulderHeight, 0}, &look.arm}};
  for (std::size_t i = 0; i < 4; ++i) {
    engine::SceneObject& limb = figure.CreateChild(limbs[i].name);
    limb.SetLocalPosition(limbs[i].at);
    limb.AddComponent<ShapeRenderer>(*limbs[i].mesh, plain);
    walk.limbs[i] = &limb;
  }
  auto& shadow = figure.CreateChild("ContactShadow").AddComponent<ShapeRenderer>(ContactPatch(), contact);
  // The patch stands in for a shadow, so it must not cast one.
  shadow.castsShadow = false;
  shadow.contactShadow = true;
  figure.AddComponent<engine::Animator>();
}
