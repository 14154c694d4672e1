#pragma once

#include <string>

namespace platform {

/// The persistent map from text keys to values that keeps the player's settings, cash and progress
/// between runs. Keys are any text, stored literally. A key holds either a 32-bit signed integer or a
/// text; writing one kind replaces a value of the other kind.
///
/// Every operation is immediate: a write returns once the value is kept (for the desktop store,
/// durable on disk), and nothing ever needs an explicit flush. No operation throws. Reads and writes
/// always see this run's values; when a value cannot be kept on disk the store says so through
/// UnsavedWrites() and SaveProblem() (the app shows that to the player) and goes on with the values
/// in memory. Keys are never deleted. Not thread-safe: the game uses it from the main thread only.
///
/// One game operation that writes several values (a level's cash and its progress, a purchase and
/// the bought item) opens a Transaction around them, so they are kept all together or not at all.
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

  /// The writes of one game operation, kept together: every write made while the scope lives is
  /// committed at its end as one unit (on disk: one durable transaction), or, when that fails, none
  /// of them reaches the disk and all are reported unsaved. Reads inside see the writes made so far.
  /// Scopes nest: an inner one (a controller called by another that opened one) joins the outer,
  /// and only the outermost commits. Use on the stack, around the whole operation:
  ///
  ///     platform::PreferenceStore::Transaction levelResult(*store);
  ///     StoredProgress::Credit(*store, cash);
  ///     StoredProgress::Advance(*store, StoredProgress::kWithinCity, level);
  ///     // committed here (or by levelResult.Commit(), which says whether it was kept)
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store) : store_(store) { store_.BeginTransaction(); }
    ~Transaction() {
      if (!ended_) store_.EndTransaction();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Ends the scope now. True when its writes were kept (an inner scope: so far).
    bool Commit() {
      if (ended_) return ok_;
      ended_ = true;
      ok_ = store_.EndTransaction();
      return ok_;
    }

   private:
    PreferenceStore& store_;
    bool ended_ = false;
    bool ok_ = false;
  };

  /// Opens a group of writes (see Transaction, which calls these two). Default: nothing to group.
  virtual void BeginTransaction() {}
  /// Closes the innermost open group; the outermost commits. True when its writes were kept.
  virtual bool EndTransaction() { return true; }

  /// Number of writes of this run that were not kept durably: writes that failed on disk, and every
  /// write made while the store keeps its values in memory only. 0 while everything is saved.
  virtual int UnsavedWrites() const { return 0; }
  /// Why progress is not being saved, in words for the player (e.g. "No space left on device");
  /// "" while every write is kept.
  virtual std::string SaveProblem() const { return ""; }
};

}  // namespace platform
