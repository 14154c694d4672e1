#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class SequenceRunner;

/// A timed sequence: a C++20 coroutine owned by a component that waits in game time.
///
///     engine::TimedSequence Drop(int count) {
///       for (int i = 0; i < count; ++i) {
///         SpawnOne();
///         co_await engine::WaitSeconds{1.0};
///       }
///     }
///     ...
///     StartSequence(Drop(3));   // runs up to its first wait at once, in this frame
///
/// A sequence resumes in the engine's sequence pass of a later frame: `WaitSeconds{s}` ends at the
/// first frame at which s seconds of game time (scaled by the time scale) have passed since the
/// wait began; `NextFrame{}` ends in the next frame. A sequence dies with the component that
/// started it, and so with its scene. Game code throws no exceptions; one escaping a sequence
/// terminates the program.
class TimedSequence {
 public:
  struct promise_type {
    /// What the sequence waits for while suspended.
    enum class Wait {
      kNone,      ///< running, or not yet started
      kSeconds,   ///< until game time reaches resumeAt
      kNextFrame  ///< until a frame after suspendedFrame
    };
    Wait wait = Wait::kNone;
    double resumeAt = 0.0;
    std::uint64_t suspendedFrame = 0;
    SequenceRunner* runner = nullptr;

    TimedSequence get_return_object() {
      return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedSequence() = default;
  explicit TimedSequence(Handle h) : handle_(h) {}
  TimedSequence(TimedSequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  TimedSequence& operator=(TimedSequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  TimedSequence(const TimedSequence&) = delete;
  TimedSequence& operator=(const TimedSequence&) = delete;
  ~TimedSequence() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Suspends a timed sequence for a number of game seconds (scaled time).
struct WaitSeconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Suspends a timed sequence until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedSequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
