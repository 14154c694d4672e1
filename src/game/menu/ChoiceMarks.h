#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

/// Marks the chosen one of a settings row's direct choices: each mark is shown exactly while its
/// display (the carousel's label for the same choice) is shown, so the row's buttons say which
/// choice is in force however it was made (an arrow, a direct press, the stored settings). Read
/// every late frame while the row is shown; it changes nothing but the marks.
class ChoiceMarks : public engine::Component {
 public:
  struct Pair {
    engine::SceneObject* display = nullptr;
    engine::SceneObject* mark = nullptr;
  };
  /// One pair per choice; pairs with a null object are skipped.
  std::vector<Pair> pairs;

 protected:
  void OnLateFrame() override;
};
