#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryPreferenceStore.h"
#include "scenes/SceneRegistry.h"

/// A fresh game run with the game's scene catalogue, an in-memory store and inline loads. Scenes
/// another part of the game has not built yet ("Garage_F") stand in as empty scenes, so a route that
/// leads there can be seen to arrive.
struct MenuFixture : ::testing::Test {
  platform::MemoryPreferenceStore store;
  engine::Engine engine;

  MenuFixture() : MenuFixture(true) {}
  /// standIns false: only the scenes the game has built.
  explicit MenuFixture(bool standIns) {
    CarryOverFlags::ResetToLaunchValues();
    engine::DebugLog::ClearCaptured();
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    SceneRegistry::RegisterAll(engine);
    if (!standIns) return;
    for (std::string_view name : SceneNames::kBuildOrder) {
      if (engine.Catalogue().Find(name) == nullptr)
        engine.Catalogue().Add(
            {std::string(name), nullptr, [](engine::Scene&, const engine::ScenePayload&) {}});
    }
  }
  ~MenuFixture() override { CarryOverFlags::ResetToLaunchValues(); }

  engine::SceneObject& Obj(const std::string& name) {
    engine::SceneObject* o = engine.Find(name);
    if (o == nullptr) ADD_FAILURE() << "no object " << name;
    return o != nullptr ? *o : engine.ActiveScene().CreateObject("missing " + name);
  }
  bool Shown(const std::string& name) { return Obj(name).ActiveInHierarchy(); }
  /// Presses a button as the player does: only a shown, interactable one reacts.
  bool Press(const std::string& name) {
    auto* b = Obj(name).GetComponent<engine::Button>();
    EXPECT_NE(b, nullptr) << name << " is no button";
    return b != nullptr && b->Click();
  }
  void Frames(int n) { engine.RunFrames(n); }
  std::string Scene() { return engine.ActiveScene().Name(); }
};
