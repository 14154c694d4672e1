#pragma once

/// The one way a level ends: exactly once, won or failed. Every level controller keeps one and asks
/// it before anything that ends the level or pays for it; an operation that returns false must do
/// nothing, so a late time-out, a second finish or a touch after the end changes neither the
/// outcome, the cash nor the progress.
///
///   kPlaying --BeginFinish--> kFinishing --Win--> kWon
///      |  \________________________________Win--> kWon
///      +--Fail--> kFailed
///
/// A level in kFinishing can no longer fail: the player has made the finish, the rest is the
/// finish sequence playing out. kWon and kFailed are final until Reset (a new level start).
class LevelEnd {
 public:
  enum class State {
    kPlaying,    ///< the level runs; it may still be won or failed
    kFinishing,  ///< the finish halt has been accepted; only Win can follow
    kWon,        ///< the level was won; final
    kFailed,     ///< the level was failed; final
  };

  /// Playing → finishing. False (and nothing changes) in any other state.
  bool BeginFinish();
  /// Playing or finishing → won. False once the level has ended.
  bool Win();
  /// Playing → failed. False once the finish halt was accepted or the level has ended.
  bool Fail();
  /// Back to playing, for a level that starts (again).
  void Reset() { state_ = State::kPlaying; }

  State Current() const { return state_; }
  bool Playing() const { return state_ == State::kPlaying; }
  /// Won or failed.
  bool Ended() const { return state_ == State::kWon || state_ == State::kFailed; }
  bool Won() const { return state_ == State::kWon; }
  bool Failed() const { return state_ == State::kFailed; }

 private:
  State state_ = State::kPlaying;
};
