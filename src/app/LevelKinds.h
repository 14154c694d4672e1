#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

/// One kind of level that `--level KIND:N` opens directly.
struct LevelKind {
  std::string_view name;       ///< typed before the colon, e.g. "within-city"
  std::string_view plural;     ///< for messages, e.g. "bus-stop levels"
  std::string_view scene;      ///< the scene holding every level of the kind
  std::string_view levelFile;  ///< level data relative to the assets; its "levels" list counts them
  int* levelFlag;              ///< carry-over flag that picks the level (from 1) when the scene starts
  std::string_view mode = {};  ///< the menu's mode a player comes from (MenuManager::modeName); empty: left
};

/// The table of level kinds of the command line. Adding a kind of level is one row in
/// LevelKinds.cpp; parsing, the range check, the usage text and the start of the run follow it.
class LevelKinds {
 public:
  static std::span<const LevelKind> All();
  /// The row named name; null when there is none.
  static const LevelKind* Find(std::string_view name);
  /// "within-city, city-to-city, ..." for messages.
  static std::string Names();

  /// Reads "KIND:N": KIND a row of the table, N plain decimal digits (no sign, no spaces) from 1.
  /// Returns false with a message naming the text otherwise. Does not check N against the level
  /// file (see Count).
  static bool Parse(const std::string& text, const LevelKind*& kind, int& number, std::string& message);

  /// Number of levels of the kind in its level file; 0 when the file cannot be read or holds none,
  /// with *why naming the file.
  static int Count(const LevelKind& kind, std::string* why);
};

}  // namespace app
