/*
 * Turns the parking level file into checked level data, or into a list of faults. Load fetches the
 * text and hands it to Parse, which passes the entries one by one to ReadLevel. That first reads
 * the fields and then, only if they raised no fault, tests the obstacles against the places where
 * the bus must stand. All steps append to one shared error list, and its growth decides whether a
 * level, and in the end the whole file, is refused.
 */
#include "scenes/ParkingLevelData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "scenes/AssetPaths.h"
#include "scenes/LevelFileReader.h"

namespace {

using nlohmann::json;
using Data = ParkingLevelData;

constexpr float kDegrees = 3.14159265358979f / 180.0f;

using Fields = LevelFileReader;

// A position and a heading, read from the object called name.
Data::Pose ReadPose(Fields& f, const char* name) {
  Data::Pose p;
  const json* v = f.Object(name);
  if (v == nullptr) return p;
  // The nested reader extends the prefix and shares the error list, so a fault inside the pose
  // names its full path, such as "bay.position", and still counts against the level.
  Fields pf(*v, f.Where() + name + ".", f.Errors(), f.Bounds());
  p.position = pf.Point("position");
  p.heading = pf.Heading("heading");
  return p;
}

// A rectangle on the ground: centre, half extents along its own axes, heading.
struct Footprint {
  float x, z, halfW, halfL, heading;
};

// Separating-axis test of two rectangles grown by margin; true when they come closer than it.
bool Overlap(const Footprint& a, const Footprint& b, float margin) {
  // Two rectangles are apart if their shadows are apart along at least one of their four side
  // directions. Each pass of the outer loop tries the two directions of one rectangle; a single
  // gap settles it.
  const Footprint* r[2] = {&a, &b};
  for (const Footprint* axisOwner : r) {
    const float h = axisOwner->heading * kDegrees;
    const float axes[2][2] = {{std::cos(h), -std::sin(h)}, {std::sin(h), std::cos(h)}};
    for (const auto& ax : axes) {
      // Half the length of the rectangle's shadow on the axis. On the x axis a bus of 2.5 x 12.6
      // reaches 1.25 at heading 0 and 6.3 at heading 90.
      auto extent = [&](const Footprint& f) {
        const float fh = f.heading * kDegrees;
        const float ux = std::cos(fh), uz = -std::sin(fh), vx = std::sin(fh), vz = std::cos(fh);
        return f.halfW * std::fabs(ux * ax[0] + uz * ax[1]) + f.halfL * std::fabs(vx * ax[0] + vz * ax[1]);
      };
      const float d = std::fabs((b.x - a.x) * ax[0] + (b.z - a.z) * ax[1]);
      // The gap along this one axis has to reach the margin. A bus and a cone, both at heading 0,
      // are clear sideways once their centres are 1.25 + 0.3 + 0.3 = 1.85 apart.
      if (d >= extent(a) + extent(b) + margin) return false;
    }
  }
  return true;
}

// Matches against NameOf, so the spellings live in one place. A new kind must also join this list,
// or files naming it are refused.
std::optional<Data::Kind> KindNamed(const std::string& name) {
  for (Data::Kind k : {Data::Kind::kBarrier, Data::Kind::kCone, Data::Kind::kBlock, Data::Kind::kBus}) {
    if (name == Data::NameOf(k)) return k;
  }
  return std::nullopt;
}

std::optional<Data::Level> ReadLevel(const json& o, std::size_t index, const std::string& file,
                                     std::vector<std::string>& errors) {
  // The list may already hold faults of earlier levels, so success is judged by whether it grew,
  // not by whether it is empty.
  const std::size_t before = errors.size();
  Fields f(o, file + ": level " + std::to_string(index + 1) + ": ", errors);
  Data::Level level;
  level.number = f.Integer("level", 1, Data::kLevels);
  // The third entry, index 2, must say level 3. Zero lies outside the accepted range and gets no
  // second message here.
  if (level.number != 0 && level.number != static_cast<int>(index) + 1)
    f.Fault("level", "is " + std::to_string(level.number) + "; levels must be numbered 1, 2, ... in order");
  level.name = f.Text("name");
  level.cash = f.Integer("cash", 0, 100000);
  level.spawn = ReadPose(f, "spawn");
  level.bay = ReadPose(f, "bay");
  // ReadPose has taken the pose from this object; here it is looked up again for two optional
  // flags. The type checks come first because a bay that is not an object has no members to look
  // up.
  if (const json* bay = o.is_object() && o.contains("bay") ? &o["bay"] : nullptr;
      bay != nullptr && bay->is_object()) {
    auto flag = [&](const char* name, bool& out) {
      // A flag left out keeps its default of false, without a fault.
      if (!bay->contains(name)) return;
      if (!(*bay)[name].is_boolean()) f.Fault(std::string("bay.") + name, "not true or false");
      out = (*bay)[name].is_boolean() && (*bay)[name].get<bool>();
    };
    flag("reverse", level.reverseIn);
    flag("parallel", level.parallel);
  }
  if (const json* list = f.Field("obstacles", "a list"); list != nullptr) {
    if (!list->is_array()) f.Fault("obstacles", "not a list");
    // The array test is repeated in the condition because a JSON object also has a size, but
    // indexing it by number would throw.
    for (std::size_t i = 0; list->is_array() && i < list->size(); ++i) {
      const std::string name = "obstacles[" + std::to_string(i) + "]";
      Fields of((*list)[i], f.Where() + name + ".", errors);
      Data::Obstacle ob;
      const std::string kind = of.Text("kind");
      if (auto k = KindNamed(kind)) {
        // An unknown kind leaves the obstacle a cone, which does no harm since the fault refuses
        // the level.
        ob.kind = *k;
      } else if (!kind.empty()) {
        of.Fault("kind", "\"" + kind + "\" is not barrier, cone, block or bus");
      }
      ob.position = of.Point("position");
      ob.heading = of.Heading("heading");
      level.obstacles.push_back(ob);
    }
  }
  // The guide is optional: without it the list stays empty, and only a wrong type or a bad pose is
  // a fault.
  if (o.is_object() && o.contains("guide")) {
    const json& guide = o["guide"];
    if (!guide.is_array()) f.Fault("guide", "not a list of poses");
    for (std::size_t i = 0; guide.is_array() && i < guide.size(); ++i) {
      Fields gf(guide[i], f.Where() + "guide[" + std::to_string(i) + "].", errors);
      level.guide.push_back({gf.Point("position"), gf.Heading("heading")});
    }
  }
  // The checks below need real positions and headings. Stopping here keeps defaults left by a
  // failed read from raising misleading faults about obstacles in the way.
  if (errors.size() != before) return std::nullopt;

  // The bus fits its bay and its start: no obstacle within the clearance of either footprint.
  const float halfW = Data::kBusWidth * 0.5f, halfL = Data::kBusLength * 0.5f;
  const Footprint parked{level.bay.position.x, level.bay.position.z, halfW, halfL, level.bay.heading};
  const Footprint start{level.spawn.position.x, level.spawn.position.z, halfW, halfL, level.spawn.heading};
  for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
    const Data::Obstacle& ob = level.obstacles[i];
    const engine::Vec3 size = Data::SizeOf(ob.kind);
    const Footprint fp{ob.position.x, ob.position.z, size.x * 0.5f, size.z * 0.5f, ob.heading};
    const std::string name = "obstacles[" + std::to_string(i) + "]";
    if (Overlap(parked, fp, Data::kClearance)) f.Fault(name, "is in the way of the bus parked in the bay");
    if (Overlap(start, fp, Data::kClearance)) f.Fault(name, "is in the way of the bus at its spawn");
  }
  // The bus stands free at the approach too, or it could not go straight in.
  const Data::Pose approach = Data::Approach(level);
  const Footprint way{approach.position.x, approach.position.z, halfW, halfL, approach.heading};
  // Parallel bays skip this loop: their approach is the bay itself, which was tested above.
  for (std::size_t i = 0; !level.parallel && i < level.obstacles.size(); ++i) {
    const Data::Obstacle& ob = level.obstacles[i];
    const engine::Vec3 size = Data::SizeOf(ob.kind);
    const Footprint fp{ob.position.x, ob.position.z, size.x * 0.5f, size.z * 0.5f, ob.heading};
    if (Overlap(way, fp, Data::kClearance))
      f.Fault("obstacles[" + std::to_string(i) + "]", "is in the way of the straight run into the bay");
  }
  if (errors.size() != before) return std::nullopt;
  return level;
}

}  // namespace

// The heading stays that of the bay, so the bus need not turn on the way in. For a bay at x = 30
// with heading 90 the approach is at x = 16 when driving in forwards and at x = 44 when reversing
// in.
ParkingLevelData::Pose ParkingLevelData::Approach(const Level& level) {
  if (level.parallel) return level.bay;
  const float h = level.bay.heading * kDegrees;
  const engine::Vec3 facing{std::sin(h), 0.0f, std::cos(h)};
  const float back = level.reverseIn ? kApproach : -kApproach;
  return {level.bay.position + facing * back, level.bay.heading};
}

// ReadLevel halves x and z for its clearance tests, so changing a size here can make existing
// levels fail. The last return only serves a value outside the enumeration.
engine::Vec3 ParkingLevelData::SizeOf(Kind kind) {
  switch (kind) {
    case Kind::kBarrier:
      return {2.2f, 1.1f, 0.5f};
    case Kind::kCone:
      return {0.6f, 0.8f, 0.6f};
    case Kind::kBlock:
      return {1.4f, 0.9f, 1.4f};
    case Kind::kBus:
      return {2.5f, 3.0f, 12.0f};
  }
  return {1, 1, 1};
}

const char* ParkingLevelData::NameOf(Kind kind) {
  switch (kind) {
    case Kind::kBarrier:
      return "barrier";
    case Kind::kCone:
      return "cone";
    case Kind::kBlock:
      return "block";
    case Kind::kBus:
      return "bus";
  }
  return "?";
}

std::optional<ParkingLevelData> ParkingLevelData::Parse(const std::string& text, const std::string& fileName,
                                                        std::vector<std::string>& errors) {
  // With exceptions off, bad text yields a discarded value, which must be tested before anything
  // else is asked of the document.
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    errors.push_back(fileName + ": not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    errors.push_back(fileName + ": levels: missing (a list of levels)");
    return std::nullopt;
  }
  const json& list = doc["levels"];
  const std::size_t before = errors.size();
  // A wrong count does not stop the reading, so faults in the levels are reported in the same run.
  // With 22 entries the first 20 are still checked, but the file is refused.
  if (list.size() != static_cast<std::size_t>(kLevels))
    errors.push_back(fileName + ": levels: " + std::to_string(list.size()) + " levels; there must be " +
                     std::to_string(kLevels));
  ParkingLevelData data;
  for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(kLevels); ++i) {
    if (auto level = ReadLevel(list[i], i, fileName, errors)) data.levels.push_back(std::move(*level));
  }
  // One refused level refuses the file, so a returned result holds exactly kLevels levels,
  // numbered in order.
  if (errors.size() != before) return std::nullopt;
  return data;
}

std::optional<ParkingLevelData> ParkingLevelData::Load(const engine::AssetSource& assets,
                                                       const std::string& name,
                                                       std::vector<std::string>& errors) {
  std::string fileName;
  // Fetch also fills in fileName, which Parse puts at the head of its messages.
  const auto text = LevelFileReader::Fetch(assets, name, errors, fileName);
  return text ? Parse(*text, fileName, errors) : std::nullopt;
}

std::optional<ParkingLevelData> ParkingLevelData::Load(const std::string& path,
                                                       std::vector<std::string>& errors) {
  return Load(AssetPaths::Files(), path, errors);
}

std::string ParkingLevelData::DefaultPath() {
  return AssetPaths::File(kAssetName).string();
}
