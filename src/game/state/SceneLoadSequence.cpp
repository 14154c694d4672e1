/*
 * Starts an asynchronous scene load and feeds its progress to a loading bar, as a coroutine that
 * resumes once a frame. The Engine overload only wraps LoadSceneAsync as a loader and hands over
 * to the other one.
 */
#include "game/state/SceneLoadSequence.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

float SceneLoadSequence::BarFill(float progress) {
  return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

engine::TimedSequence SceneLoadSequence::Run(engine::Engine& engine, std::string sceneName,
                                             engine::Image* bar) {
  return Run([&engine](const std::string& name) { return engine.LoadSceneAsync(name); }, std::move(sceneName),
             bar);
}

// Both loader and name are taken by value because a coroutine keeps its parameters in its own
// frame; references could dangle once it suspends.
engine::TimedSequence SceneLoadSequence::Run(Loader loader, std::string sceneName, engine::Image* bar) {
  std::shared_ptr<engine::SceneLoad> load = loader(sceneName);
  // An unknown scene has already been reported by the engine; there is nothing to follow.
  if (!load) co_return;
  while (!load->IsDone()) {
    if (bar != nullptr) bar->SetFillAmount(BarFill(load->Progress()));
    co_await engine::NextFrame{};
  }
}
