/*
 * Reduces each kind of binding to one callable without arguments plus a description, so Click has
 * a single path whatever was bound. The typed forms wrap their fixed argument in a lambda and hand
 * it to Bind, which replaces any earlier binding.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Button::Bind(std::function<void()> action, std::string description) {
  action_ = std::move(action);
  description_ = std::move(description);
}

void Button::BindOperation(Component& target, const std::string& operation) {
  Component* t = &target;
  // The lambda keeps a bare pointer, so target has to outlive the binding; the operation name is
  // copied.
  Bind([t, operation] { t->RunOperation(operation); }, target.TypeName() + "." + operation);
}

void Button::BindInt(std::function<void(int)> action, int argument, std::string description) {
  Bind([action = std::move(action), argument] { action(argument); }, std::move(description));
}

void Button::BindText(std::function<void(const std::string&)> action, std::string argument,
                      std::string description) {
  Bind([action = std::move(action), argument = std::move(argument)] { action(argument); },
       std::move(description));
}

void Button::BindBool(std::function<void(bool)> action, bool argument, std::string description) {
  Bind([action = std::move(action), argument] { action(argument); }, std::move(description));
}

bool Button::Click() {
  if (!interactable_ || !IsActiveAndEnabled() || !action_) return false;
  // Copy: the action may rebind this button or destroy the scene it lives in.
  auto action = action_;
  action();
  return true;
}

}  // namespace engine
