#include "scenes/WithinCityLevelData.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/route/RoutePath.h"
#include "scenes/AssetPaths.h"
#include "scenes/LevelFileReader.h"

namespace {

using nlohmann::json;
using Data = WithinCityLevelData;

// Reads fields of one JSON object, noting every missing or mistyped one. Uses no call that throws.
class Reader {
 public:
  Reader(const json& object, std::string where, std::vector<std::string>& errors)
      : o_(object), where_(std::move(where)), errors_(errors) {}

  void Fault(const std::string& field, const std::string& what) {
    errors_.push_back(where_ + field + ": " + what);
  }
  const json* Field(const char* name, const char* kind) {
    if (!o_.is_object() || !o_.contains(name)) {
      Fault(name, std::string("missing (") + kind + ")");
      return nullptr;
    }
    return &o_[name];
  }
  // A finite number within min..max (read as a double first, so 1e39 is refused, not infinity).
  float Number(const char* name, double min, double max) {
    const json* v = Field(name, "a number");
    if (v == nullptr) return 0.0f;
    if (!v->is_number()) {
      Fault(name, "not a number");
      return 0.0f;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
      Fault(name, Shown(d) + " is outside " + Shown(min) + ".." + Shown(max));
      return 0.0f;
    }
    return static_cast<float>(d);
  }
  // A finite number above 0 and at most max.
  float Positive(const char* name, double max) {
    const std::size_t before = errors_.size();
    const float v = Number(name, 0.0, max);
    if (errors_.size() == before && v <= 0.0f) Fault(name, "must be above 0");
    return v;
  }
  static std::string Shown(double d) {
    std::ostringstream out;
    out << d;
    return out.str();
  }
  int Integer(const char* name, int min, int max) {
    const json* v = Field(name, "a whole number");
    if (v == nullptr) return 0;
    if (!v->is_number_integer()) {
      Fault(name, "not a whole number");
      return 0;
    }
    const auto n = v->get<long long>();
    if (n < min || n > max) {
      Fault(name, std::to_string(n) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
      return 0;
    }
    return static_cast<int>(n);
  }
  std::string Text(const char* name) {
    const json* v = Field(name, "a text");
    if (v != nullptr && !v->is_string()) Fault(name, "not a text");
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
  }
  static bool IsPoint(const json& v) {
    return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
  }
  // Within the city's bounds (finite, and not so far out that distances lose all precision).
  static bool InBounds(const json& v) {
    const double x = v[0].get<double>(), y = v[1].get<double>(), z = v[2].get<double>();
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::fabs(x) <= Data::kMaxCoordinate &&
           std::fabs(z) <= Data::kMaxCoordinate && y >= Data::kMinHeight && y <= Data::kMaxHeight;
  }
  static engine::Vec3 ToPoint(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  // Faults a value that is not an in-bounds point; true when it is one.
  bool CheckPoint(const json& v, const std::string& field) {
    if (!IsPoint(v)) {
      Fault(field, "not a point [x, y, z]");
      return false;
    }
    if (!InBounds(v)) {
      Fault(field, "lies outside the city (|x|, |z| at most " + Shown(Data::kMaxCoordinate) +
                       " m, y within " + Shown(Data::kMinHeight) + ".." + Shown(Data::kMaxHeight) + ")");
      return false;
    }
    return true;
  }
  engine::Vec3 Point(const char* name) {
    const json* v = Field(name, "a point [x, y, z]");
    if (v == nullptr || !CheckPoint(*v, name)) return {};
    return ToPoint(*v);
  }
  float Heading(const char* name) { return Number(name, -Data::kMaxHeading, Data::kMaxHeading); }
  std::vector<engine::Vec3> Points(const char* name) {
    std::vector<engine::Vec3> out;
    const json* v = Field(name, "a list of points");
    if (v == nullptr) return out;
    if (!v->is_array()) {
      Fault(name, "not a list of points");
      return out;
    }
    if (v->size() > static_cast<std::size_t>(Data::kMaxPathPoints)) {
      Fault(name, std::to_string(v->size()) + " points; at most " + std::to_string(Data::kMaxPathPoints));
      return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
      if (CheckPoint((*v)[i], std::string(name) + "[" + std::to_string(i) + "]"))
        out.push_back(ToPoint((*v)[i]));
    }
    return out;
  }
  const json& Object() const { return o_; }

 private:
  const json& o_;
  std::string where_;
  std::vector<std::string>& errors_;
};

Data::Stop ReadStop(Reader& r) {
  Data::Stop s;
  s.name = r.Text("name");
  s.position = r.Point("position");
  s.heading = r.Heading("heading");
  s.rightBay = r.Point("rightBay");
  s.wrongBay = r.Point("wrongBay");
  s.station = r.Text("station");
  s.route = r.Text("route");
  s.waiting = r.Integer("waiting", 0, 8);
  s.busTargets = r.Points("busTargets");
  s.dropTarget = r.Point("dropTarget");
  s.frontDoor = r.Integer("frontDoor", 0, Data::kMaxFrontDoor);
  s.boarding = r.Integer("boarding", 0, 1000);
  s.cash = r.Integer("cash", 0, 100000);
  s.mark = r.Point("mark");
  return s;
}

// The marks lie on the path, in route order.
void CheckMarks(const Data::Level& level, Reader& r) {
  if (level.path.size() < 2) {
    r.Fault("path", "needs at least 2 points");
    return;
  }
  RoutePath path(level.path);
  float last = -1.0f;
  auto check = [&](const engine::Vec3& mark, const std::string& field) {
    RoutePath::Projection p = path.Project(mark);
    if (p.offset > Data::kMarkTolerance)
      r.Fault(field, "is " + std::to_string(p.offset) + " m from the path");
    if (p.along <= last) r.Fault(field, "comes before the previous mark along the path");
    last = p.along;
  };
  for (std::size_t k = 0; k < level.stops.size(); ++k)
    check(level.stops[k].mark, "stops[" + std::to_string(k) + "].mark");
  check(level.finish.mark, "finish.mark");
}

std::optional<Data::Level> ReadLevel(const json& node, std::size_t index, const std::string& file,
                                     std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  Data::Level level;
  Reader r(node, file + ": level " + std::to_string(index + 1) + ": ", errors);
  if (!node.is_object()) {
    r.Fault("level", "not an object");
    return std::nullopt;
  }
  level.number = r.Integer("level", 1, 10);
  if (level.number != 0 && level.number != static_cast<int>(index) + 1) {
    r.Fault("level", "is " + std::to_string(level.number) + "; levels are numbered 1, 2, ... in order");
  }
  level.Timer = r.Positive("Timer", Data::kMaxTimer);
  level.busStopsInLevel = r.Integer("busStopsInLevel", 1, Data::kMaxStops);
  level.walkingSpeed = r.Positive("walkingSpeed", Data::kMaxWalkingSpeed);
  if (const json* spawn = r.Field("spawn", "an object")) {
    Reader sr(*spawn, file + ": level " + std::to_string(index + 1) + ": spawn.", errors);
    level.spawn = sr.Point("position");
    level.spawnHeading = sr.Heading("heading");
  }
  if (const json* stops = r.Field("stops", "a list")) {
    if (!stops->is_array() || stops->empty() || stops->size() > Data::kMaxStops) {
      r.Fault("stops", "must be a list of 1 to " + std::to_string(Data::kMaxStops) + " stops");
    } else {
      for (std::size_t k = 0; k < stops->size(); ++k) {
        Reader sr((*stops)[k],
                  file + ": level " + std::to_string(index + 1) + ": stops[" + std::to_string(k) + "].",
                  errors);
        Data::Stop stop = ReadStop(sr);
        // The stop volume's name selects its record, so the names follow the route.
        const std::string expected = "BusStop" + std::to_string(k + 1);
        if (!stop.name.empty() && stop.name != expected)
          sr.Fault("name", "is \"" + stop.name + "\", expected \"" + expected + "\"");
        if (stop.busTargets.size() != static_cast<std::size_t>(Data::kBuses)) {
          sr.Fault("busTargets", "has " + std::to_string(stop.busTargets.size()) +
                                     " entries; every one of the " + std::to_string(Data::kBuses) +
                                     " buses needs one");
        }
        level.stops.push_back(std::move(stop));
      }
      if (level.busStopsInLevel != 0 && level.busStopsInLevel != static_cast<int>(stops->size())) {
        r.Fault("busStopsInLevel", std::to_string(level.busStopsInLevel) + " but the level lists " +
                                       std::to_string(stops->size()) + " stops");
      }
    }
  }
  if (const json* finish = r.Field("finish", "an object")) {
    Reader fr(*finish, file + ": level " + std::to_string(index + 1) + ": finish.", errors);
    level.finish.position = fr.Point("position");
    level.finish.heading = fr.Heading("heading");
    level.finish.figures = fr.Integer("figures", 0, 8);
    level.finish.station = fr.Text("station");
    level.finish.route = fr.Text("route");
    level.finish.mark = fr.Point("mark");
  }
  level.path = r.Points("path");
  if (r.Object().is_object() && r.Object().contains("roadWorks")) level.roadWorks = r.Points("roadWorks");
  if (errors.size() == before) CheckMarks(level, r);
  if (errors.size() == before && level.path.size() >= 2) {
    const RoutePath path(level.path);
    for (std::size_t i = 0; i < level.roadWorks.size(); ++i) {
      const float off = path.Project(level.roadWorks[i]).offset;
      if (off < Data::kRoadWorksClearance)
        r.Fault("roadWorks[" + std::to_string(i) + "]", "is " + std::to_string(off) + " m from the path; at least " +
                                                            std::to_string(Data::kRoadWorksClearance) + " m");
    }
  }
  if (errors.size() != before) return std::nullopt;
  return level;
}

}  // namespace

std::optional<WithinCityLevelData> WithinCityLevelData::Parse(const std::string& text,
                                                              const std::string& fileName,
                                                              std::vector<std::string>& errors) {
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    errors.push_back(fileName + ": not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty()) {
    errors.push_back(fileName + ": levels: missing (a list of levels)");
    return std::nullopt;
  }
  const json& list = doc["levels"];
  WithinCityLevelData data;
  data.listed = static_cast<int>(std::min<std::size_t>(list.size(), kMaxLevels));
  if (list.size() > static_cast<std::size_t>(kMaxLevels)) {
    errors.push_back(fileName + ": levels: " + std::to_string(list.size()) + " levels; at most " +
                     std::to_string(kMaxLevels) + ", the rest are left out");
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(data.listed); ++i) {
    const std::size_t before = errors.size();
    if (auto level = ReadLevel(list[i], i, fileName, errors)) {
      level->number = static_cast<int>(i) + 1;
      data.levels.push_back(std::move(*level));
    } else {
      data.rejected[static_cast<int>(i) + 1].assign(errors.begin() + static_cast<std::ptrdiff_t>(before),
                                                    errors.end());
    }
  }
  return data;
}

const WithinCityLevelData::Level* WithinCityLevelData::Find(int number) const {
  for (const Level& level : levels) {
    if (level.number == number) return &level;
  }
  return nullptr;
}

std::vector<std::string> WithinCityLevelData::WhyNotPlayable(int number) const {
  if (Find(number) != nullptr) return {};
  if (auto it = rejected.find(number); it != rejected.end()) return it->second;
  return {"the level file lists " + std::to_string(listed) + " bus-stop levels; there is no level " +
          std::to_string(number)};
}

std::optional<WithinCityLevelData> WithinCityLevelData::Load(const engine::AssetSource& assets,
                                                             const std::string& name,
                                                             std::vector<std::string>& errors) {
  std::string fileName;
  const auto text = LevelFileReader::Fetch(assets, name, errors, fileName);
  return text ? Parse(*text, fileName, errors) : std::nullopt;
}

std::optional<WithinCityLevelData> WithinCityLevelData::Load(const std::string& path,
                                                             std::vector<std::string>& errors) {
  return Load(AssetPaths::Files(), path, errors);
}

std::string WithinCityLevelData::DefaultPath() {
  return AssetPaths::File(kAssetName).string();
}
