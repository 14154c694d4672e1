#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// A control that runs its bound operation when clicked or touched.
///
/// A binding is an operation with no argument, or with one int, text or bool argument fixed when
/// the scene is built. Clicks do nothing while the button is not interactable or its object is not
/// active in the hierarchy.
class Button : public Component {
 public:
  Button() = default;

  /// Binds a callable with no argument; description names it for tools and logs.
  void Bind(std::function<void()> action, std::string description = {});
  /// Binds target's named operation (run through the component's operation table).
  void BindOperation(Component& target, const std::string& operation);
  void BindInt(std::function<void(int)> action, int argument, std::string description = {});
  void BindText(std::function<void(const std::string&)> action, std::string argument,
                std::string description = {});
  void BindBool(std::function<void(bool)> action, bool argument, std::string description = {});

  /// Runs the binding; returns whether it ran.
  bool Click();
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool i) { interactable_ = i; }
  bool IsBound() const { return static_cast<bool>(action_); }
  /// What the button is bound to, e.g. "CityUIManager.OnPauseClick".
  const std::string& Binding() const { return description_; }
  /// Short label drawn on it by the front end when it has no picture.
  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  /// A button that goes back (closes a panel, leaves a list): Escape, the gamepad's B and the
  /// phone's back key press the one shown on top. Default false.
  bool IsCancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

 private:
  std::function<void()> action_;
  std::string description_;
  std::string label_;
  bool interactable_ = true;
  bool cancel_ = false;
};

}  // namespace engine
