#pragma once

#include <string>

namespace engine {

/// Progress of an asynchronous scene load, polled once per frame by its starter.
///
/// Progress runs from 0 to 1: preparing on the worker thread covers 0 to 0.9; 0.9 means loaded and
/// about to activate; the load is done (progress 1) once the new scene has replaced the old one at
/// the start of a frame.
class SceneLoad {
 public:
  virtual ~SceneLoad() = default;
  virtual float Progress() const = 0;
  virtual bool IsDone() const = 0;
  virtual const std::string& SceneName() const = 0;
};

}  // namespace engine
