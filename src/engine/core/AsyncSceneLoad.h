#pragma once

#include <atomic>
#include <thread>

#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneLoad.h"

namespace engine {

/// The engine's asynchronous scene load: prepares the scene on a worker thread (or inline), then
/// waits for the engine to activate it at the start of a frame.
class AsyncSceneLoad final : public SceneLoad, private LoadProgress {
 public:
  AsyncSceneLoad(SceneRecipe recipe, int buildIndex);
  ~AsyncSceneLoad() override;

  /// Starts preparing, on a worker thread or on this thread.
  void Begin(bool onWorkerThread);

  float Progress() const override;
  bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  const std::string& SceneName() const override { return recipe_.name; }

  /// Preparation finished; the scene may be activated.
  bool Prepared() const { return prepared_.load(std::memory_order_acquire); }
  /// Joins the worker and hands over the prepared data (call once Prepared()).
  ScenePayload TakePayload();
  const SceneRecipe& Recipe() const { return recipe_; }
  int BuildIndex() const { return buildIndex_; }
  void MarkDone() { done_.store(true, std::memory_order_release); }

 private:
  void Report(float fraction) override;
  void Prepare();

  SceneRecipe recipe_;
  int buildIndex_;
  std::thread worker_;
  ScenePayload payload_;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> prepared_{false};
  std::atomic<bool> done_{false};
};

}  // namespace engine
