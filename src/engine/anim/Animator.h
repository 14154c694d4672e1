#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Parameters that drive a figure's animation states (bool and integer parameters by name).
/// Unknown names read false / 0.
class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
};

}  // namespace engine
