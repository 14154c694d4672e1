#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/TimedSequence.h"

namespace engine {

class Component;
class FrameClock;

/// Owns the running timed sequences of one engine and resumes those whose wait is over.
/// Sequences resume in the order they were started.
class SequenceRunner {
 public:
  explicit SequenceRunner(const FrameClock& clock) : clock_(clock) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  /// Takes the sequence and runs it at once up to its first wait. Returns an id (0 when the
  /// sequence finished without waiting or was empty).
  std::uint64_t Start(Component* owner, TimedSequence sequence);
  /// Resumes every sequence whose wait has ended, once each; sequences started during the pass
  /// wait for a later frame.
  void ResumeDue();
  /// Destroys every sequence of owner.
  void StopAll(const Component* owner);
  /// Destroys one sequence by id; unknown ids are ignored.
  void Stop(std::uint64_t id);
  /// Destroys every sequence.
  void Clear();
  /// Number of sequences still running for owner (all when owner is null).
  std::size_t Running(const Component* owner = nullptr) const;

  const FrameClock& Clock() const { return clock_; }

 private:
  friend struct WaitSeconds;
  friend struct NextFrame;

  // What a suspended sequence waits for, as its promise holds it.
  struct Due {
    TimedSequence::promise_type::Wait wait = TimedSequence::promise_type::Wait::kNone;
    double resumeAt = 0.0;
    std::uint64_t suspendedFrame = 0;
  };
  static Due DueOf(const TimedSequence::promise_type& p) { return {p.wait, p.resumeAt, p.suspendedFrame}; }
  struct Entry {
    std::uint64_t id;
    Component* owner;
    TimedSequence::Handle handle;
    // A copy of the promise's wait, taken each time the sequence suspends: the frame's look at
    // every sequence reads this list, not each coroutine's frame elsewhere in memory.
    Due due;
  };
  bool IsDue(const Due& d) const;
  void Sweep();
  void RunOnce(TimedSequence::Handle h);
  void Destroy(Entry& e);
  // Keeps the earliest end of any wait, so a frame where none can end skips the list.
  void NoteWait(const Due& d);

  const FrameClock& clock_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  bool resuming_ = false;
  bool cleared_ = false;  // an entry's handle was cleared since the last sweep
  // No wait of a running sequence ends before earliestDue_ (game time), unless one waits for the
  // next frame.
  double earliestDue_ = std::numeric_limits<double>::infinity();
  bool frameWaiter_ = false;
  // The sequence being run right now; stopping it from inside defers its destruction until it
  // has suspended again.
  TimedSequence::Handle current_;
  bool currentStopped_ = false;
};

}  // namespace engine
