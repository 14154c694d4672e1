#include "scenes/WithinCityLevelData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/route/RoutePath.h"
#include "scenes/AssetPaths.h"

namespace {

using nlohmann::json;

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
  float Number(const char* name) {
    const json* v = Field(name, "a number");
    if (v == nullptr) return 0.0f;
    if (!v->is_number()) Fault(name, "not a number");
    return v->is_number() ? v->get<float>() : 0.0f;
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
  static engine::Vec3 ToPoint(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  engine::Vec3 Point(const char* name) {
    const json* v = Field(name, "a point [x, y, z]");
    if (v == nullptr) return {};
    if (!IsPoint(*v)) {
      Fault(name, "not a point [x, y, z]");
      return {};
    }
    return ToPoint(*v);
  }
  std::vector<engine::Vec3> Points(const char* name) {
    std::vector<engine::Vec3> out;
    const json* v = Field(name, "a list of points");
    if (v == nullptr) return out;
    if (!v->is_array()) {
      Fault(name, "not a list of points");
      return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
      if (!IsPoint((*v)[i])) {
        Fault(std::string(name) + "[" + std::to_string(i) + "]", "not a point [x, y, z]");
        continue;
      }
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

using Data = WithinCityLevelData;

Data::Stop ReadStop(Reader& r) {
  Data::Stop s;
  s.name = r.Text("name");
  s.position = r.Point("position");
  s.heading = r.Number("heading");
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
  level.Timer = r.Number("Timer");
  if (level.Timer <= 0.0f) r.Fault("Timer", "must be above 0");
  level.busStopsInLevel = r.Integer("busStopsInLevel", 1, Data::kMaxStops);
  level.walkingSpeed = r.Number("walkingSpeed");
  if (level.walkingSpeed <= 0.0f) r.Fault("walkingSpeed", "must be above 0");
  if (const json* spawn = r.Field("spawn", "an object")) {
    Reader sr(*spawn, file + ": level " + std::to_string(index + 1) + ": spawn.", errors);
    level.spawn = sr.Point("position");
    level.spawnHeading = sr.Number("heading");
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
    level.finish.heading = fr.Number("heading");
    level.finish.figures = fr.Integer("figures", 0, 8);
    level.finish.station = fr.Text("station");
    level.finish.route = fr.Text("route");
    level.finish.mark = fr.Point("mark");
  }
  level.path = r.Points("path");
  if (errors.size() == before) CheckMarks(level, r);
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
  const std::size_t before = errors.size();
  if (list.size() > 10)
    errors.push_back(fileName + ": levels: " + std::to_string(list.size()) + " levels; at most 10");
  WithinCityLevelData data;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (auto level = ReadLevel(list[i], i, fileName, errors)) data.levels.push_back(std::move(*level));
  }
  if (errors.size() != before || data.levels.size() != list.size()) return std::nullopt;
  return data;
}

std::optional<WithinCityLevelData> WithinCityLevelData::Load(const std::string& path,
                                                             std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto slash = path.find_last_of('/');
  return Parse(text.str(), slash == std::string::npos ? path : path.substr(slash + 1), errors);
}

std::string WithinCityLevelData::DefaultPath() {
  return AssetPaths::File("levels/within_city.json").string();
}
