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
    // A copy of the promise's wait, taken each time the sequence suspends, and which suspension it
    // was (the queues below may still hold the earlier ones).
    Due due;
    std::uint64_t suspension = 0;
  };
  // One suspension in the queues: a wait of seconds in the heap ordered by its end, a wait for the
  // next frame in its own list. At a stop hundreds of sequences wait; a frame looks only at those
  // whose wait may have ended, not at every one.
  struct Queued {
    double resumeAt;
    std::uint64_t id;
    std::uint64_t suspension;
  };
  static bool EndsLater(const Queued& a, const Queued& b) { return a.resumeAt > b.resumeAt; }
  bool IsDue(const Due& d) const;
  void Sweep();
  /// Runs the sequence of entry id up to its next wait or its end, then queues its wait.
  void RunOnce(std::uint64_t id);
  void Destroy(Entry& e);
  /// The running entry with the id (entries are in id order), or null.
  Entry* Find(std::uint64_t id);
  /// Copies the entry's wait from its promise and queues it.
  void Queue(Entry& e);
  /// The queued suspension is the entry's latest, and the entry still runs.
  Entry* Current(const Queued& q);

  const FrameClock& clock_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSuspension_ = 1;
  bool resuming_ = false;
  bool cleared_ = false;            // an entry's handle was cleared since the last sweep
  std::vector<Queued> seconds_;     // a heap: the earliest end on top
  std::vector<Queued> nextFrame_;   // in the order they suspended
  std::vector<Queued> held_;        // scratch of ResumeDue
  std::vector<std::uint64_t> due_;  // scratch of ResumeDue
  // The sequence being run right now; stopping it from inside defers its destruction until it
  // has suspended again.
  TimedSequence::Handle current_;
  bool currentStopped_ = false;
};

}  // namespace engine
