/*
 * Keeps scheduled calls in one unsorted list and runs the due ones in a pass over a sorted
 * snapshot. Cancelling only sets a flag; RunDue erases flagged entries at its end, and the queries
 * ignore them meanwhile. Operations may therefore schedule or cancel calls while the pass is
 * running.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/DebugLog.h"
#include "engine/core/FrameClock.h"

namespace engine {

void DelayedCalls::Add(Component* owner, const std::string& operation, double delay, double period) {
  if (owner == nullptr) return;
  if (!owner->HasOperation(operation)) {
    DebugLog::Write(std::string(owner->TypeName()) + " offers no operation named \"" + operation +
                    "\"; the delayed call will run nothing");
  }
  calls_.push_back({owner, operation, clock_.GameTime() + std::max(0.0, delay), period, nextOrder_++});
}

void DelayedCalls::CallLater(Component* owner, const std::string& operation, double delaySeconds) {
  // A negative period marks a call that runs once; CallRepeating clamps its period to 0 or more to
  // stay distinct.
  Add(owner, operation, delaySeconds, -1.0);
}

void DelayedCalls::CallRepeating(Component* owner, const std::string& operation, double delaySeconds,
                                 double periodSeconds) {
  Add(owner, operation, delaySeconds, std::max(0.0, periodSeconds));
}

void DelayedCalls::CancelAll(const Component* owner) {
  for (auto& c : calls_) {
    if (c.owner == owner) c.cancelled = true;
  }
}

void DelayedCalls::Cancel(const Component* owner, const std::string& operation) {
  for (auto& c : calls_) {
    if (c.owner == owner && c.operation == operation) c.cancelled = true;
  }
}

bool DelayedCalls::IsPending(const Component* owner, const std::string& operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && c.operation == operation;
  });
}

std::size_t DelayedCalls::Pending(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && (owner == nullptr || c.owner == owner);
  }));
}

void DelayedCalls::RunDue() {
  const double now = clock_.GameTime() + FrameClock::kTimeEpsilon;
  // Holds due times and order numbers rather than iterators, because an operation may add calls
  // and reallocate calls_. Equal due times fall back to the lower order number.
  std::vector<std::pair<double, std::uint64_t>> order;
  for (const auto& c : calls_) {
    if (!c.cancelled && c.due <= now) order.emplace_back(c.due, c.order);
  }
  std::sort(order.begin(), order.end());
  for (const auto& [when, id] : order) {
    // Look the call up again each time: an earlier call may have cancelled it or added others.
    auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.order == id; });
    if (it == calls_.end() || it->cancelled) continue;
    Component* owner = it->owner;
    // Copied out because the operation may grow calls_ and invalidate the iterator.
    std::string operation = it->operation;
    if (it->period < 0.0) {
      // Marked before running, so IsPending is already false inside the operation, and a call it
      // schedules under the same name survives.
      it->cancelled = true;
    } else {
      // A repeating call catches up at most once per frame; it never runs twice in one pass.
      it->due += it->period;
      // With period 1 and due 2.0, a pass at 2.1 sets due to 3.0. A pass at 5.0 finds 3.0 already
      // past and moves due to just after 6.0, dropping the missed runs.
      if (it->due <= now) it->due = clock_.GameTime() + std::max(it->period, 0.0) + 1e-9;
      it->order = nextOrder_++;
    }
    owner->RunOperationQuietly(operation);
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
