/*
 * Turns the text of a bus-stop level file into checked levels. Parse judges the document as a
 * whole and hands each entry to ReadLevel, which reads the fields first and then tests the marks
 * and road works against the path. Faults do not stop the reading: they collect in one shared
 * errors list, and a level counts as broken when that list has grown since its reading began.
 * Parse uses the same growth to copy a broken level's lines into rejected. Both Load functions end
 * in Parse.
 */
#include "scenes/WithinCityLevelData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/route/RoutePath.h"
#include "scenes/AssetPaths.h"
#include "scenes/LevelFileReader.h"

namespace {

using nlohmann::json;
using Data = WithinCityLevelData;

// Every position within the city's bounds (finite, and not so far out that distances lose all
// precision); every list of points at most kMaxPathPoints long.
LevelFileBounds CityBounds() {
  return {Data::kMaxCoordinate, Data::kMinHeight, Data::kMaxHeight,
          static_cast<std::size_t>(Data::kMaxPathPoints), "the city"};
}

using Reader = LevelFileReader;

// Returns a stop even when fields are faulty; the caller learns of faults only through the
// reader's error list. The number of busTargets is checked by ReadLevel.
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
  s.busTargets = r.Points("busTargets", 0);
  s.dropTarget = r.Point("dropTarget");
  s.frontDoor = r.Integer("frontDoor", 0, Data::kMaxFrontDoor);
  s.boarding = r.Integer("boarding", 0, 1000);
  s.cash = r.Integer("cash", 0, 100000);
  s.mark = r.Point("mark");
  return s;
}

// The marks lie on the path, in route order.
void CheckMarks(const Data::Level& level, Reader& r) {
  // A path needs two points to have a segment that marks can be projected onto, so this returns
  // before RoutePath is built.
  if (level.path.size() < 2) {
    r.Fault("path", "needs at least 2 points");
    return;
  }
  RoutePath path(level.path);
  // Below zero, so that a first mark at the very start of the path (along = 0) passes the order
  // test.
  float last = -1.0f;
  auto check = [&](const engine::Vec3& mark, const std::string& field) {
    RoutePath::Projection p = path.Project(mark);
    if (p.offset > Data::kMarkTolerance)
      r.Fault(field, "is " + std::to_string(p.offset) + " m from the path");
    // Equal distances fail too, so two marks cannot share a place. The latest mark becomes the
    // reference even after a fault: for marks at 50, 30 and 40 m only the second is reported.
    if (p.along <= last) r.Fault(field, "comes before the previous mark along the path");
    last = p.along;
  };
  for (std::size_t k = 0; k < level.stops.size(); ++k)
    check(level.stops[k].mark, "stops[" + std::to_string(k) + "].mark");
  // Checked last, which forces the finish to lie beyond the last stop's mark.
  check(level.finish.mark, "finish.mark");
}

// Gives the level only if reading it added nothing to errors. It carries on after a faulty field,
// so one pass can report several faults.
std::optional<Data::Level> ReadLevel(const json& node, std::size_t index, const std::string& file,
                                     std::vector<std::string>& errors) {
  // The list may already hold lines from earlier levels, so only growth beyond this size counts
  // against this one.
  const std::size_t before = errors.size();
  Data::Level level;
  Reader r(node, file + ": level " + std::to_string(index + 1) + ": ", errors, CityBounds());
  if (!node.is_object()) {
    r.Fault("level", "not an object");
    return std::nullopt;
  }
  level.number = r.Integer("level", 1, 10);
  // Zero is outside the accepted 1 to 10 and is taken as no usable number, so no mismatch is
  // reported for it. The entry at index 2 must say 3.
  if (level.number != 0 && level.number != static_cast<int>(index) + 1) {
    r.Fault("level", "is " + std::to_string(level.number) + "; levels are numbered 1, 2, ... in order");
  }
  level.Timer = r.Positive("Timer", Data::kMaxTimer);
  level.busStopsInLevel = r.Integer("busStopsInLevel", 1, Data::kMaxStops);
  level.walkingSpeed = r.Positive("walkingSpeed", Data::kMaxWalkingSpeed);
  if (const json* spawn = r.Field("spawn", "an object")) {
    Reader sr(*spawn, r.Where() + "spawn.", errors, CityBounds());
    level.spawn = sr.Point("position");
    level.spawnHeading = sr.Heading("heading");
  }
  if (const json* stops = r.Field("stops", "a list")) {
    // The type is settled before the loop, because indexing a non-array by position makes
    // nlohmann::json throw.
    if (!stops->is_array() || stops->empty() || stops->size() > Data::kMaxStops) {
      r.Fault("stops", "must be a list of 1 to " + std::to_string(Data::kMaxStops) + " stops");
    } else {
      for (std::size_t k = 0; k < stops->size(); ++k) {
        Reader sr((*stops)[k], r.Where() + "stops[" + std::to_string(k) + "].", errors, CityBounds());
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
        // A faulty stop is added as well; the final test drops the whole level. The move comes
        // after the checks that read the stop.
        level.stops.push_back(std::move(stop));
      }
      if (level.busStopsInLevel != 0 && level.busStopsInLevel != static_cast<int>(stops->size())) {
        r.Fault("busStopsInLevel", std::to_string(level.busStopsInLevel) + " but the level lists " +
                                       std::to_string(stops->size()) + " stops");
      }
    }
  }
  if (const json* finish = r.Field("finish", "an object")) {
    Reader fr(*finish, r.Where() + "finish.", errors, CityBounds());
    level.finish.position = fr.Point("position");
    level.finish.heading = fr.Heading("heading");
    level.finish.figures = fr.Integer("figures", 0, 8);
    level.finish.station = fr.Text("station");
    level.finish.route = fr.Text("route");
    level.finish.mark = fr.Point("mark");
  }
  level.path = r.Points("path", 0);
  // Optional: without the key the list stays empty and no fault arises.
  if (r.Json().is_object() && r.Json().contains("roadWorks")) level.roadWorks = r.Points("roadWorks", 0);
  // Geometry is checked only when every field was read without fault; a mark or path left unread
  // would otherwise cause misleading follow-up faults.
  if (errors.size() == before) CheckMarks(level, r);
  // The size is compared again because CheckMarks may just have added faults.
  if (errors.size() == before && level.path.size() >= 2) {
    const RoutePath path(level.path);
    for (std::size_t i = 0; i < level.roadWorks.size(); ++i) {
      const float off = path.Project(level.roadWorks[i]).offset;
      // Measured from the barrier's listed point, so its width is not counted. At 2.4 m it is
      // refused, at exactly 3 m accepted.
      if (off < Data::kRoadWorksClearance)
        r.Fault("roadWorks[" + std::to_string(i) + "]", "is " + std::to_string(off) +
                                                            " m from the path; at least " +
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
  // With exceptions off, bad JSON yields a discarded value, which must be tested for before
  // anything else.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    errors.push_back(fileName + ": not valid JSON");
    return std::nullopt;
  }
  // The order matters: on a const object, operator[] with an absent key is undefined behaviour, so
  // contains comes first.
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty()) {
    errors.push_back(fileName + ": levels: missing (a list of levels)");
    return std::nullopt;
  }
  const json& list = doc["levels"];
  WithinCityLevelData data;
  // Capped, so a file with 12 entries gives listed = 10 and one error line, and the last two are
  // never read.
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
      // Copies just this level's lines: if errors grew from 4 to 6, the entries at 4 and 5. They
      // stay in errors too.
      data.rejected[static_cast<int>(i) + 1].assign(errors.begin() + static_cast<std::ptrdiff_t>(before),
                                                    errors.end());
    }
  }
  // Reached even when every level was rejected, so a result with a value may still have no
  // playable level.
  return data;
}

// Searches by number because rejected levels leave gaps: with level 2 rejected, levels[1] is level
// 3. The pointer refers into levels and lasts only while that vector is unchanged.
const WithinCityLevelData::Level* WithinCityLevelData::Find(int number) const {
  for (const Level& level : levels) {
    if (level.number == number) return &level;
  }
  return nullptr;
}

// An empty answer means playable. After Parse, each number from 1 to listed is in levels or
// rejected, so the last line serves numbers outside that range.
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
  // Must run before Parse, which uses the fileName filled in here for its messages.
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
