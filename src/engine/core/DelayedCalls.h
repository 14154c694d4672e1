#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Component;
class FrameClock;

/// Delayed calls of named operations on components, in game time.
///
/// A call runs in the delayed-call pass of the first frame at which its due time has been reached.
/// A repeating call runs first after its delay and then every period. Calls due in the same pass run
/// in order of due time, then of scheduling. A call scheduled during the pass waits for a later
/// frame. The operation is looked up by name when the call is due; a name the component does not
/// offer is reported once, when scheduled, and the call then runs nothing.
class DelayedCalls {
 public:
  explicit DelayedCalls(const FrameClock& clock) : clock_(clock) {}

  /// Schedules owner's operation after delaySeconds (game time; negative counts as 0).
  void CallLater(Component* owner, const std::string& operation, double delaySeconds);
  /// Schedules owner's operation after delaySeconds, then every periodSeconds. A period of 0 or
  /// less runs once per frame.
  void CallRepeating(Component* owner, const std::string& operation, double delaySeconds,
                     double periodSeconds);
  /// Cancels every call of owner.
  void CancelAll(const Component* owner);
  /// Cancels owner's calls of one operation.
  void Cancel(const Component* owner, const std::string& operation);
  /// True while owner has a call of operation scheduled.
  bool IsPending(const Component* owner, const std::string& operation) const;
  /// Number of scheduled calls of owner (all owners when null).
  std::size_t Pending(const Component* owner = nullptr) const;

  /// Runs the calls that are due.
  void RunDue();
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Component* owner;
    std::string operation;
    double due;
    double period;  // < 0: runs once
    std::uint64_t order;
    bool cancelled = false;
  };
  void Add(Component* owner, const std::string& operation, double delay, double period);

  const FrameClock& clock_;
  std::vector<Call> calls_;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
