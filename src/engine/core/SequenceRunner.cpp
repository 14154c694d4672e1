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
}

void NextFrame::await_suspend(TimedSequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = TimedSequence::promise_type::Wait::kNextFrame;
  p.suspendedFrame = p.runner->Clock().FrameNumber();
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
  RunOnce(id);
  if (!resuming_) Sweep();
  return Find(id) != nullptr ? id : 0;
}

SequenceRunner::Entry* SequenceRunner::Find(std::uint64_t id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, std::uint64_t key) { return e.id < key; });
  return it != entries_.end() && it->id == id && it->handle ? &*it : nullptr;
}

void SequenceRunner::Queue(Entry& e) {
  e.due = DueOf(e.handle.promise());
  e.suspension = nextSuspension_++;
  const Queued q{e.due.resumeAt, e.id, e.suspension};
  if (e.due.wait == TimedSequence::promise_type::Wait::kNextFrame) {
    nextFrame_.push_back(q);
  } else if (e.due.wait == TimedSequence::promise_type::Wait::kSeconds) {
    seconds_.push_back(q);
    std::push_heap(seconds_.begin(), seconds_.end(), EndsLater);
  }
  // Suspensions of stopped sequences stay queued until their time comes; should they pile up (long
  // waits stopped early, again and again), the heap is built again from the running ones.
  if (seconds_.size() > 2 * entries_.size() + 64) {
    seconds_.clear();
    for (const Entry& x : entries_) {
      if (x.handle && x.due.wait == TimedSequence::promise_type::Wait::kSeconds)
        seconds_.push_back({x.due.resumeAt, x.id, x.suspension});
    }
    std::make_heap(seconds_.begin(), seconds_.end(), EndsLater);
  }
}

SequenceRunner::Entry* SequenceRunner::Current(const Queued& q) {
  Entry* e = Find(q.id);
  return e != nullptr && e->suspension == q.suspension ? e : nullptr;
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
  const double now = clock_.GameTime() + FrameClock::kTimeEpsilon;
  if (nextFrame_.empty() && (seconds_.empty() || now < seconds_.front().resumeAt)) return;
  // Which sequences are due is settled before any runs (a wait changes only when its sequence
  // runs); they run in the order they were started, as a walk of every sequence would meet them.
  due_.clear();
  held_.clear();
  // A queued wait of a running sequence is due now, or held for a later frame (one begun in this
  // frame: a wait always spans a frame boundary).
  auto sortOut = [&](const Queued& q) {
    const Entry* e = Current(q);
    if (e == nullptr) return;
    if (IsDue(e->due)) {
      due_.push_back(q.id);
    } else {
      held_.push_back(q);
    }
  };
  for (const Queued& q : nextFrame_) sortOut(q);
  nextFrame_.swap(held_);
  held_.clear();
  while (!seconds_.empty() && seconds_.front().resumeAt <= now) {
    std::pop_heap(seconds_.begin(), seconds_.end(), EndsLater);
    const Queued q = seconds_.back();
    seconds_.pop_back();
    sortOut(q);
  }
  for (const Queued& q : held_) {
    seconds_.push_back(q);
    std::push_heap(seconds_.begin(), seconds_.end(), EndsLater);
  }
  std::sort(due_.begin(), due_.end());
  resuming_ = true;
  // A resumed sequence may start new ones (appended and queued, not resumed in this pass) or stop
  // others (their handle is nulled, so they are not found, and swept below).
  for (std::uint64_t id : due_) {
    if (Find(id) != nullptr) RunOnce(id);
  }
  resuming_ = false;
  Sweep();
}

void SequenceRunner::RunOnce(std::uint64_t id) {
  TimedSequence::Handle h = Find(id)->handle;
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
  // Looked up again: sequences it started may have moved the list.
  Entry* e = Find(id);
  if (h.done()) {
    if (e != nullptr) e->handle = {};
    cleared_ = true;
    h.destroy();
  } else if (e != nullptr) {
    Queue(*e);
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
  if (Entry* e = Find(id)) Destroy(*e);
  if (!resuming_) Sweep();
}

void SequenceRunner::Clear() {
  for (auto& e : entries_) {
    if (e.handle) Destroy(e);
  }
  entries_.clear();
  seconds_.clear();
  nextFrame_.clear();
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
