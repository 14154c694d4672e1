#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec3.h"

namespace engine {
class AssetSource;
}

/// What a point of a level file may be: finite, |x| and |z| at most maxCoordinate metres, y within
/// the heights; and how many points a list may hold.
struct LevelFileBounds {
  double maxCoordinate = 5000.0;
  double minHeight = -50.0;
  double maxHeight = 200.0;
  std::size_t maxPoints = 400;
  /// What a point out of bounds lies outside of, in its fault ("lies outside the map (...)").
  std::string area = "the map";
};

/// Reads the fields of one object of a level file, noting every missing, mistyped or out-of-range
/// one as "<where><field>: <what>" (where is e.g. "levels.json: level 3: "). Never throws: a faulty
/// field reads as 0, empty or the origin, and the caller drops the object when faults were noted.
class LevelFileReader {
 public:
  /// The text of the level file called name, read from assets, with fileName set to the last part
  /// of the name (what the file's faults call it); or nothing, with one line in errors naming the
  /// file and why it cannot be read.
  static std::optional<std::string> Fetch(const engine::AssetSource& assets, const std::string& name,
                                          std::vector<std::string>& errors, std::string& fileName);

  LevelFileReader(const nlohmann::json& object, std::string where, std::vector<std::string>& errors,
                  LevelFileBounds bounds = LevelFileBounds());

  void Fault(const std::string& field, const std::string& what);
  /// The field, or null (and a fault) when missing.
  const nlohmann::json* Field(const char* name, const char* kind);
  /// A finite number within min..max (read as a double first, so 1e39 is refused, not infinity).
  float Number(const char* name, double min, double max);
  /// A heading in degrees, -360..360.
  float Heading(const char* name) { return Number(name, -360.0, 360.0); }
  /// A finite number above 0 and at most max.
  float Positive(const char* name, double max);
  int Integer(const char* name, int min, int max);
  /// A text that is not empty.
  std::string Text(const char* name);
  engine::Vec3 Point(const char* name);
  /// At least minCount points, at most LevelFileBounds::maxPoints.
  std::vector<engine::Vec3> Points(const char* name, std::size_t minCount);
  /// A field that is an object, or null (and a fault).
  const nlohmann::json* Object(const char* name);
  /// The object read (any JSON value: a faulty file may hold anything where an object belongs).
  const nlohmann::json& Json() const { return o_; }
  /// Where faults go; readers of nested objects share it.
  std::vector<std::string>& Errors() { return errors_; }
  const LevelFileBounds& Bounds() const { return bounds_; }
  /// Faults noted by this reader.
  int Faults() const { return faults_; }
  const std::string& Where() const { return where_; }

 private:
  bool CheckPoint(const nlohmann::json& v, const std::string& field);
  static std::string Shown(double d);

  const nlohmann::json& o_;
  std::string where_;
  std::vector<std::string>& errors_;
  LevelFileBounds bounds_;
  int faults_ = 0;
};
