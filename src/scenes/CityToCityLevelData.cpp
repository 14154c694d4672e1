/*
 * Turns the JSON text of a level file into towns, stations, roads and levels, keeping the sound
 * entries and adding a message to a shared error list for what it rejects. Loading fetches the
 * text and hands it to the parser, which reads the land first and the levels after it. Each entry
 * gets its own reader, whose fault count decides whether that entry is kept. A result can
 * therefore be partial, so callers have to look at the error list as well as the data.
 */
#include "scenes/CityToCityLevelData.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/route/RoutePath.h"
#include "scenes/AssetPaths.h"
#include "scenes/LevelFileReader.h"

using nlohmann::json;
using Data = CityToCityLevelData;

namespace {

// Reads a part of the land: each entry of the list named key through read, which reports whether
// the entry was sound; faulty entries are dropped.
template <class T, class Read>
std::vector<T> ReadList(const json& root, const char* key, const char* what, const std::string& file,
                        std::vector<std::string>& errors, Read read) {
  std::vector<T> out;
  // A missing list is no error here and gives an empty result, unlike "levels", which the parser
  // insists on.
  if (!root.contains(key)) return out;
  if (!root[key].is_array()) {
    errors.push_back(file + ": " + key + ": not a list");
    return out;
  }
  for (std::size_t i = 0; i < root[key].size(); ++i) {
    LevelFileReader r(root[key][i], file + ": " + what + " " + std::to_string(i + 1) + ": ", errors);
    T item = read(r);
    if (r.Faults() == 0) out.push_back(std::move(item));
  }
  return out;
}

// Projects the mark onto the path and faults it if it lies too far to the side or not strictly
// beyond the previous mark. last is moved on even after a fault, so marks must be checked in
// driving order: distances 0, 40, 40 fault the third.
void CheckMark(LevelFileReader& r, const RoutePath& path, const engine::Vec3& mark, const char* field,
               float& last) {
  const RoutePath::Projection p = path.Project(mark);
  if (p.offset > Data::kMarkTolerance) r.Fault(field, "is " + std::to_string(p.offset) + " m from the path");
  if (p.along <= last) r.Fault(field, "comes before the previous mark along the path");
  last = p.along;
}

Data::Level ReadLevel(LevelFileReader& r, std::set<int>& seen, std::vector<std::string>& errors) {
  Data::Level level;
  level.number = r.Integer("level", 1, Data::kLevels);
  // The number is recorded as soon as it reads cleanly, so a level dropped later for another fault
  // still claims it, and a second level with that number is rejected too.
  if (r.Faults() == 0 && !seen.insert(level.number).second)
    r.Fault("level", "the same number as an earlier level");
  level.Timer = r.Number("Timer", 0.0, Data::kMaxTimer);
  if (r.Faults() == 0 && level.Timer <= 0.0f) r.Fault("Timer", "must be above 0");
  level.Cash = r.Integer("Cash", 0, 100000);
  level.Passengers = r.Integer("Passengers", 0, 1000);
  if (const json* spawn = r.Object("spawn")) {
    // The nested reader counts its own faults, so they are passed on to r below; otherwise the
    // level would be kept with a faulty spawn.
    LevelFileReader s(*spawn, r.Where() + "spawn.", errors);
    level.spawn = s.Point("position");
    level.spawnHeading = s.Heading("heading");
    if (s.Faults() > 0) r.Fault("spawn", "faulty");
  }
  if (const json* stop = r.Object("stop")) {
    LevelFileReader s(*stop, r.Where() + "stop.", errors);
    level.stop.name = s.Text("name");
    level.stop.mark = s.Point("mark");
    level.stop.heading = s.Heading("heading");
    level.stop.waiting = s.Integer("waiting", 0, 8);
    if (s.Faults() > 0) r.Fault("stop", "faulty");
  }
  if (const json* finish = r.Object("finish")) {
    LevelFileReader s(*finish, r.Where() + "finish.", errors);
    level.finish.station = s.Text("station");
    level.finish.mark = s.Point("mark");
    level.finish.heading = s.Heading("heading");
    level.finish.figures = s.Integer("figures", 0, 8);
    if (s.Faults() > 0) r.Fault("finish", "faulty");
  }
  level.path = r.Points("path", 2);
  // The marks are measured only once all fields have read cleanly, so the path and points used
  // here are sound.
  if (r.Faults() == 0) {
    const RoutePath path(level.path);
    // Starting below zero lets a spawn at the very start of the path, distance 0, pass the "not
    // beyond the previous" test.
    float last = -1.0f;
    CheckMark(r, path, level.spawn, "spawn.position", last);
    CheckMark(r, path, level.stop.mark, "stop.mark", last);
    CheckMark(r, path, level.finish.mark, "finish.mark", last);
  }
  return level;
}

}  // namespace

// Returns null when no level has the number. The pointer leads into levels, so it goes stale if
// that list is changed or destroyed.
const Data::Level* Data::Find(int number) const {
  for (const Level& l : levels) {
    if (l.number == number) return &l;
  }
  return nullptr;
}

Data Data::Parse(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  Data data;
  // With exceptions off, bad syntax yields a discarded value, which the next test catches.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    errors.push_back(file + ": not a JSON object");
    return data;
  }
  data.towns = ReadList<Town>(root, "towns", "town", file, errors, [](LevelFileReader& r) {
    // Braces evaluate left to right, so name is read before centre and faults come out in that
    // order.
    return Town{r.Text("name"), r.Point("centre")};
  });
  data.stations = ReadList<Station>(root, "stations", "station", file, errors, [](LevelFileReader& r) {
    return Station{r.Text("name"), r.Point("position")};
  });
  data.roads = ReadList<Road>(root, "roads", "road", file, errors, [](LevelFileReader& r) {
    Road road;
    road.name = r.Text("name");
    road.width = r.Number("width", 3.0, 30.0);
    if (const json* v = r.Field("guardRails", "true or false"); v != nullptr)
      road.guardRails = v->is_boolean() && v->get<bool>();
    if (const json* v = r.Field("bridge", "true or false"); v != nullptr)
      road.bridge = v->is_boolean() && v->get<bool>();
    road.points = r.Points("points", 2);
    return road;
  });
  if (!root.contains("levels") || !root["levels"].is_array()) {
    errors.push_back(file + ": levels: missing (a list of levels)");
    // The towns, stations and roads already read are still returned.
    return data;
  }
  std::set<int> seen;
  for (std::size_t i = 0; i < root["levels"].size(); ++i) {
    const json& node = root["levels"][i];
    // Messages name a level by its own number when that is an integer, otherwise by its place: the
    // third entry without one becomes "#3".
    const std::string n = node.is_object() && node.contains("level") && node["level"].is_number_integer()
                              ? std::to_string(node["level"].get<long long>())
                              : "#" + std::to_string(i + 1);
    LevelFileReader r(node, file + ": level " + n + ": ", errors);
    Level level = ReadLevel(r, seen, errors);
    if (r.Faults() == 0) data.levels.push_back(std::move(level));
  }
  return data;
}

Data Data::Load(const engine::AssetSource& assets, const std::string& name,
                std::vector<std::string>& errors) {
  std::string fileName;
  const auto text = LevelFileReader::Fetch(assets, name, errors, fileName);
  return text ? Parse(*text, fileName, errors) : Data{};
}

Data Data::Load(const std::string& path, std::vector<std::string>& errors) {
  return Load(AssetPaths::Files(), path, errors);
}

std::string Data::DefaultPath() {
  return AssetPaths::File(kAssetName).string();
}
