/*
 * Reads typed fields out of parsed level JSON and turns each problem into a line of text instead
 * of an exception. The typed readers fetch their value through Field, check its type before
 * converting it, then check its range, and report through Fault. Callers can't tell a fallback 0
 * or origin from a real one by the value, so they need to look at Faults() after reading an
 * object. The error list is shared between readers, while the fault count belongs to one reader.
 */
#include "scenes/LevelFileReader.h"

#include <cmath>
#include <sstream>

#include "engine/assets/AssetSource.h"

using nlohmann::json;

std::optional<std::string> LevelFileReader::Fetch(const engine::AssetSource& assets, const std::string& name,
                                                  std::vector<std::string>& errors, std::string& fileName) {
  engine::AssetBytes file = assets.Read(name);
  if (!file.ok()) {
    errors.push_back(file.Error());
    return std::nullopt;
  }
  // For a name such as "levels/a.json" the faults say "a.json"; a name without a slash is used
  // whole.
  const auto slash = name.find_last_of('/');
  fileName = slash == std::string::npos ? name : name.substr(slash + 1);
  return std::move(file.bytes);
}

// The object and the error list are held by reference, so both must outlive the reader; where and
// bounds are its own copies.
LevelFileReader::LevelFileReader(const json& object, std::string where, std::vector<std::string>& errors,
                                 LevelFileBounds bounds)
    : o_(object), where_(std::move(where)), errors_(errors), bounds_(bounds) {}

void LevelFileReader::Fault(const std::string& field, const std::string& what) {
  errors_.push_back(where_ + field + ": " + what);
  ++faults_;
}

std::string LevelFileReader::Shown(double d) {
  std::ostringstream out;
  out << d;
  return out.str();
}

const json* LevelFileReader::Field(const char* name, const char* kind) {
  // Both tests must come before the lookup below: a const JSON value throws when indexed by name
  // if it is not an object, and a missing key there is undefined behaviour.
  if (!o_.is_object() || !o_.contains(name)) {
    Fault(name, std::string("missing (") + kind + ")");
    return nullptr;
  }
  return &o_[name];
}

const json* LevelFileReader::Object(const char* name) {
  const json* v = Field(name, "an object");
  if (v != nullptr && !v->is_object()) {
    Fault(name, "not an object");
    return nullptr;
  }
  return v;
}

float LevelFileReader::Number(const char* name, double min, double max) {
  const json* v = Field(name, "a number");
  if (v == nullptr) return 0.0f;
  if (!v->is_number()) {
    Fault(name, "not a number");
    return 0.0f;
  }
  const double d = v->get<double>();
  // Compared as a double, before narrowing to float could round the value or overflow.
  if (!std::isfinite(d) || d < min || d > max) {
    Fault(name, Shown(d) + " is outside " + Shown(min) + ".." + Shown(max));
    return 0.0f;
  }
  return static_cast<float>(d);
}

float LevelFileReader::Positive(const char* name, double max) {
  // Tells a 0 read from the file from the 0 that Number returns after a fault, so one field gets
  // one line. A value of -2 is reported as out of range, while 0 passes Number and is reported
  // below.
  const int before = faults_;
  const float v = Number(name, 0.0, max);
  if (faults_ == before && v <= 0.0f) Fault(name, "must be above 0");
  return v;
}

int LevelFileReader::Integer(const char* name, int min, int max) {
  const json* v = Field(name, "a whole number");
  if (v == nullptr) return 0;
  // A number written as 3.0 is stored as floating point and is refused here, even though its value
  // is whole.
  if (!v->is_number_integer()) {
    Fault(name, "not a whole number");
    return 0;
  }
  // Read wider than int so that 5000000000 is reported as out of range rather than wrapped into a
  // plausible number.
  const auto n = v->get<long long>();
  if (n < min || n > max) {
    Fault(name, std::to_string(n) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return 0;
  }
  return static_cast<int>(n);
}

std::string LevelFileReader::Text(const char* name) {
  const json* v = Field(name, "a text");
  if (v == nullptr) return {};
  if (!v->is_string()) {
    Fault(name, "not a text");
    return {};
  }
  std::string s = v->get<std::string>();
  // An empty text is still returned, but the fault marks the object as bad.
  if (s.empty()) Fault(name, "is empty");
  return s;
}

bool LevelFileReader::CheckPoint(const json& v, const std::string& field) {
  // The type and size tests run first because indexing a const array past its end is not checked.
  if (!(v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())) {
    Fault(field, "not a point [x, y, z]");
    return false;
  }
  const double x = v[0].get<double>(), y = v[1].get<double>(), z = v[2].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::fabs(x) > bounds_.maxCoordinate ||
      std::fabs(z) > bounds_.maxCoordinate || y < bounds_.minHeight || y > bounds_.maxHeight) {
    Fault(field, "lies outside " + bounds_.area + " (|x|, |z| at most " + Shown(bounds_.maxCoordinate) +
                     " m, y within " + Shown(bounds_.minHeight) + ".." + Shown(bounds_.maxHeight) + ")");
    return false;
  }
  return true;
}

engine::Vec3 LevelFileReader::Point(const char* name) {
  const json* v = Field(name, "a point [x, y, z]");
  if (v == nullptr || !CheckPoint(*v, name)) return {};
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

std::vector<engine::Vec3> LevelFileReader::Points(const char* name, std::size_t minCount) {
  std::vector<engine::Vec3> out;
  const json* v = Field(name, "a list of points");
  if (v == nullptr) return out;
  if (!v->is_array()) {
    Fault(name, "not a list of points");
    return out;
  }
  // The size is checked before any point is read, so a list that is too long costs one fault, not
  // hundreds.
  if (v->size() < minCount || v->size() > bounds_.maxPoints) {
    Fault(name, std::to_string(v->size()) + " points; needs " + std::to_string(minCount) + ".." +
                    std::to_string(bounds_.maxPoints));
    return out;
  }
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& p = (*v)[i];
    // A bad point is skipped and named by its index, such as "path[2]". The result can then be
    // shorter than minCount and its indexes shifted, so it is usable only if no fault was noted.
    if (!CheckPoint(p, std::string(name) + "[" + std::to_string(i) + "]")) continue;
    out.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  }
  return out;
}
