#pragma once

#include <cstdint>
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
  struct Entry {
    std::uint64_t id;
    Component* owner;
    TimedSequence::Handle handle;
  };
  bool IsDue(const TimedSequence::promise_type& p) const;
  void Sweep();
  void RunOnce(TimedSequence::Handle h);
  void Destroy(Entry& e);

  const FrameClock& clock_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  bool resuming_ = false;
  bool cleared_ = false;  // an entry's handle was cleared since the last sweep
  // The sequence being run right now; stopping it from inside defers its destruction until it
  // has suspended again.
  TimedSequence::Handle current_;
  bool currentStopped_ = false;
};

}  // namespace engine
