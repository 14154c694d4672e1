/*
 * Runs a recipe's preparation on a worker or inline, publishes progress through atomics, and keeps
 * the payload until TakePayload moves it out.
 */
#include "engine/core/AsyncSceneLoad.h"

#include <algorithm>

namespace engine {

AsyncSceneLoad::AsyncSceneLoad(SceneRecipe recipe, int buildIndex)
    : recipe_(std::move(recipe)), buildIndex_(buildIndex) {}

AsyncSceneLoad::~AsyncSceneLoad() {
  if (worker_.joinable()) worker_.join();
}

void AsyncSceneLoad::Begin(bool onWorkerThread) {
  if (onWorkerThread) {
    worker_ = std::thread([this] { Prepare(); });
  } else {
    Prepare();
  }
}

void AsyncSceneLoad::Prepare() {
  if (recipe_.prepare) payload_ = recipe_.prepare(*this);
  progress_.store(0.9f, std::memory_order_release);
  // Stored after payload_ is written, so a thread that sees Prepared() also sees the payload.
  prepared_.store(true, std::memory_order_release);
}

void AsyncSceneLoad::Report(float fraction) {
  // Preparation covers 0..0.9; progress never moves backwards.
  float p = std::clamp(fraction, 0.0f, 1.0f) * 0.9f;
  // Report(0.5) offers 0.45. A failed exchange reloads old, so the loop ends once a higher value
  // is stored.
  float old = progress_.load(std::memory_order_relaxed);
  while (p > old && !progress_.compare_exchange_weak(old, p, std::memory_order_release)) {
  }
}

float AsyncSceneLoad::Progress() const {
  return IsDone() ? 1.0f : progress_.load(std::memory_order_acquire);
}

ScenePayload AsyncSceneLoad::TakePayload() {
  if (worker_.joinable()) worker_.join();
  return std::move(payload_);
}

}  // namespace engine
