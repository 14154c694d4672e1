#include "engine/core/SequenceRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/FrameClock.h"

namespace engine {

void WaitSeconds::await_suspend(TimedSequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = TimedSequence::promise_type::Wait::kSeconds;
  p.resumeAt = p.runner->Clock().GameTime() + seconds;
  p.suspendedFrame = p.runner->Clock().FrameNumber();
  p.runner->NoteWait(SequenceRunner::DueOf(p));
}

void NextFrame::await_suspend(TimedSequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = TimedSequence::promise_type::Wait::kNextFrame;
  p.suspendedFrame = p.runner->Clock().FrameNumber();
  p.runner->NoteWait(SequenceRunner::DueOf(p));
}

void SequenceRunner::NoteWait(const Due& d) {
  if (d.wait == TimedSequence::promise_type::Wait::kNextFrame) frameWaiter_ = true;
  if (d.wait == TimedSequence::promise_type::Wait::kSeconds)
    earliestDue_ = std::min(earliestDue_, d.resumeAt);
}

SequenceRunner::~SequenceRunner() {
  Clear();
}

std::uint64_t SequenceRunner::Start(Component* owner, TimedSequence sequence) {
  TimedSequence::Handle h = sequence.Release();
  if (!h) return 0;
  h.promise().runner = this;
  std::uint64_t id = nextId_++;
  entries_.push_back({id, owner, h, {}});
  RunOnce(h);
  if (!resuming_) Sweep();
  for (auto& e : entries_) {
    if (e.id == id && e.handle) {
      e.due = DueOf(e.handle.promise());
      return id;
    }
  }
  return 0;
}

bool SequenceRunner::IsDue(const Due& p) const {
  // Never resume in the frame the wait began: a wait always spans at least one frame boundary.
  if (p.suspendedFrame >= clock_.FrameNumber()) return false;
  switch (p.wait) {
    case TimedSequence::promise_type::Wait::kNextFrame:
      return true;
    case TimedSequence::promise_type::Wait::kSeconds:
      return clock_.GameTime() + FrameClock::kTimeEpsilon >= p.resumeAt;
    case TimedSequence::promise_type::Wait::kNone:
      return false;
  }
  return false;
}

void SequenceRunner::ResumeDue() {
  if (!frameWaiter_ && clock_.GameTime() + FrameClock::kTimeEpsilon < earliestDue_) return;
  // Something may be due: the waits are gathered again, from the sequences as they are after it.
  earliestDue_ = std::numeric_limits<double>::infinity();
  frameWaiter_ = false;
  resuming_ = true;
  // Index loop: a resumed sequence may start new ones (appended, not resumed in this pass) or stop
  // others (their handle is nulled and swept below).
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    TimedSequence::Handle h = entries_[i].handle;
    if (!h || !IsDue(entries_[i].due)) continue;
    RunOnce(h);
    // Entries are not swept during the pass, though new ones may be appended.
    if (entries_[i].handle == h) entries_[i].due = DueOf(h.promise());
  }
  resuming_ = false;
  Sweep();
  for (const Entry& e : entries_) {
    if (e.handle) NoteWait(e.due);
  }
}

void SequenceRunner::RunOnce(TimedSequence::Handle h) {
  TimedSequence::Handle outer = std::exchange(current_, h);
  bool outerStopped = std::exchange(currentStopped_, false);
  h.promise().wait = TimedSequence::promise_type::Wait::kNone;
  h.resume();
  bool stopped = currentStopped_;
  current_ = outer;
  currentStopped_ = outerStopped;
  if (stopped) {
    h.destroy();  // its entry was already cleared by Stop/StopAll
    return;
  }
  if (h.done()) {
    for (auto& e : entries_) {
      if (e.handle == h) e.handle = {};
    }
    cleared_ = true;
    h.destroy();
  }
}

void SequenceRunner::Destroy(Entry& e) {
  if (e.handle == current_) {
    currentStopped_ = true;
  } else {
    e.handle.destroy();
  }
  e.handle = {};
  cleared_ = true;
}

void SequenceRunner::StopAll(const Component* owner) {
  for (auto& e : entries_) {
    if (e.owner == owner && e.handle) Destroy(e);
  }
  if (!resuming_) Sweep();
}

void SequenceRunner::Stop(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e.id == id && e.handle) Destroy(e);
  }
  if (!resuming_) Sweep();
}

void SequenceRunner::Clear() {
  for (auto& e : entries_) {
    if (e.handle) Destroy(e);
  }
  entries_.clear();
}

std::size_t SequenceRunner::Running(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.handle && (owner == nullptr || e.owner == owner);
  }));
}

void SequenceRunner::Sweep() {
  if (!cleared_) return;
  cleared_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
