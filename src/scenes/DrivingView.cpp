/*
 * Makes the main camera, the stop camera and the sun of a driving scene. The main camera and the
 * sun take their values from a Look, while the stop camera copies its picture from the main
 * camera, so the main one has to be made and adjusted first; a change made to it later does not
 * reach the copy.
 */
#include "scenes/DrivingView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/FollowCamera.h"

namespace {

// Drawing stops a little past the haze's end, where nothing is seen any more.
constexpr float kBeyondFog = 20.0f;

// Copies the picture settings alone; depth and pose stay the camera's own.
void SeeAs(engine::Camera& camera, const engine::Camera& like) {
  camera.skyTop = like.skyTop;
  camera.skyHorizon = like.skyHorizon;
  camera.fieldOfView = like.fieldOfView;
  camera.fogStart = like.fogStart;
  camera.fogEnd = like.fogEnd;
  camera.farClip = like.farClip;
}

}  // namespace

engine::Camera& DrivingView::AddMainCamera(engine::Scene& scene, const Look& look, float followDistance) {
  engine::SceneObject& cam = scene.CreateObject("MainCamera");
  cam.SetTag("MainCamera");
  auto& view = cam.AddComponent<engine::Camera>();
  view.depth = 1;
  view.skyTop = look.skyTop;
  view.skyHorizon = look.skyHorizon;
  view.fieldOfView = kFieldOfView;
  view.fogStart = look.fogStart;
  view.fogEnd = look.fogEnd;
  // With the default look this is 300 + 20 = 320 m, so the cut lies behind full haze.
  view.farClip = look.fogEnd + kBeyondFog;
  auto& follow = cam.AddComponent<engine::FollowCamera>();
  follow.height = kFollowHeight;
  follow.distance = followDistance;
  return view;
}

engine::Camera& DrivingView::AddStopCamera(engine::Scene& scene, const engine::Camera& main) {
  engine::SceneObject& cam = scene.CreateObject("BusCam");
  cam.SetTag("BusCam");
  auto& view = cam.AddComponent<engine::Camera>();
  view.depth = 2;
  SeeAs(view, main);
  return view;
}

engine::Light& DrivingView::AddSun(engine::Scene& scene, const Look& look) {
  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.SetEulerAngles(look.sunAngles);
  auto& light = sun.AddComponent<engine::Light>();
  light.color = look.sunColor;
  light.intensity = look.sunIntensity;
  light.ambient = look.ambient;
  return light;
}
