#pragma once

#include <string>

namespace platform {

/// The persistent map from text keys to values that keeps the player's settings, cash and progress
/// between runs. Keys are any text, stored literally. A key holds either a 32-bit signed integer or a
/// text; writing one kind replaces a value of the other kind.
///
/// Every operation is immediate: a write returns once the value is kept (for the desktop store,
/// durable on disk), and nothing ever needs an explicit flush. No operation throws; failures are
/// written to engine::DebugLog and the call behaves as if the key were absent (reads) or does nothing
/// (writes). Keys are never deleted. Not thread-safe: the game uses it from the main thread only.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  /// The integer under key; 0 when the key is absent or holds text.
  virtual int ReadInt(const std::string& key) = 0;
  /// Stores value under key, replacing any earlier value. Full 32-bit signed range.
  virtual void WriteInt(const std::string& key, int value) = 0;
  /// True when any value (integer or text) is stored under key.
  virtual bool HasKey(const std::string& key) = 0;
  /// Stores text under key, replacing any earlier value. Any bytes, including empty text.
  virtual void WriteText(const std::string& key, const std::string& value) = 0;
  /// The text under key; "" when the key is absent or holds an integer. For tools and tests.
  virtual std::string ReadText(const std::string& key) = 0;
};

}  // namespace platform
