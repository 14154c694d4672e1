/*
 * Sends events to a sink that writes them as lines of JSON in analytics.jsonl, then reads the file
 * back and parses its lines. A clock moved by hand makes the time field exact, and a temporary
 * directory per test keeps the files apart. The tests cover the line format, appending after a
 * reopen, invalid UTF-8 and a directory that does not exist.
 */
#include "platform/JournalAnalyticsSink.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/DebugLog.h"
#include "platform/TempDir.h"

using nlohmann::json;
using platform::JournalAnalyticsSink;

namespace {

// getline adds no empty entry after a final newline, so the size of the result is the number of
// records.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::istringstream in(ReadFileBytes(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A clock the test moves by hand.
struct ManualClock {
  // 1714566896789 ms after the epoch is 2024-05-01T12:34:56.789Z, the time the first test expects.
  std::chrono::system_clock::time_point now{std::chrono::milliseconds(1714566896789)};
  // The returned function holds a pointer to this object, so the clock must outlive the sink and
  // must not be moved.
  JournalAnalyticsSink::Clock Get() {
    return [this] { return now; };
  }
};

TEST(JournalAnalyticsSink, WritesOneJsonObjectPerLineWithNameParamsAndTime) {
  TempDir dir;
  ManualClock clock;
  {
    JournalAnalyticsSink sink(dir.Path(), clock.Get());
    sink.Send("game_start", {});
    clock.now += std::chrono::milliseconds(1500);
    sink.Send("Game Start", {{"Game Has Been Started", std::int64_t{1}}});
    sink.Send("mixed", {{"screen_name", "Garage_F"}, {"big", std::int64_t{1} << 40}, {"ratio", 0.25}});
    sink.Send("Level Number: LevelNo _Current Level Number: 19_Level Status: StartLevel ", {});
  }
  const auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  const json first = json::parse(lines[0]);
  // Comparing parsed values ignores key order and spacing, yet still demands an empty object for
  // params when none are given.
  EXPECT_EQ(first, json::parse(R"({"event":"game_start","params":{},"time":"2024-05-01T12:34:56.789Z"})"));
  const json second = json::parse(lines[1]);
  EXPECT_EQ(second["event"], "Game Start");
  EXPECT_EQ(second["params"]["Game Has Been Started"], 1);
  EXPECT_EQ(second["time"], "2024-05-01T12:34:58.289Z");
  const json third = json::parse(lines[2]);
  EXPECT_EQ(third["params"]["screen_name"], "Garage_F");
  // 2^40 does not fit in 32 bits, so a narrowed integer would show here.
  EXPECT_TRUE(third["params"]["big"].is_number_integer());
  EXPECT_EQ(third["params"]["big"].get<std::int64_t>(), std::int64_t{1} << 40);
  EXPECT_TRUE(third["params"]["ratio"].is_number_float());
  EXPECT_DOUBLE_EQ(third["params"]["ratio"].get<double>(), 0.25);
  EXPECT_EQ(json::parse(lines[3])["event"],
            "Level Number: LevelNo _Current Level Number: 19_Level Status: StartLevel ");
}

TEST(JournalAnalyticsSink, EachLineIsOnDiskAsSoonAsItIsSentAndReopeningAppends) {
  TempDir dir;
  ManualClock clock;
  {
    JournalAnalyticsSink sink(dir.Path(), clock.Get());
    sink.Send("level_start", {{"level_index", std::int64_t{3}}});
    // The first sink is still open here, so closing it cannot be what wrote the line.
    EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), 1u) << "the line must not wait in a buffer";
  }
  JournalAnalyticsSink reopened(dir.Path(), clock.Get());
  reopened.Send("level_complete", {{"level_index", std::int64_t{4}}});
  const auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(json::parse(lines[0])["event"], "level_start");
  EXPECT_EQ(json::parse(lines[1])["event"], "level_complete");
}

TEST(JournalAnalyticsSink, BadUtf8IsReplacedNotThrown) {
  TempDir dir;
  JournalAnalyticsSink sink(dir.Path());
  // The bytes ff and fe never occur in valid UTF-8, and nlohmann's dump throws on them by default.
  const std::string bad = "screen \xff\xfe";
  EXPECT_NO_THROW(sink.Send(bad, {{bad, bad}}));
  const auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  const json line = json::parse(lines[0]);
  EXPECT_EQ(line["event"].get<std::string>().rfind("screen ", 0), 0u);
}

TEST(JournalAnalyticsSink, MissingDirectoryIsLoggedWithTheFileAndSendingDoesNothing) {
  TempDir dir;
  // Drops messages of earlier tests, so the count below covers this sink alone, and Send must not
  // add a second one.
  engine::DebugLog::ClearCaptured();
  JournalAnalyticsSink sink(dir / "missing");
  EXPECT_FALSE(sink.IsOpen());
  sink.Send("game_start", {});
  const auto texts = engine::DebugLog::CapturedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find((dir / "missing" / "analytics.jsonl").string()), std::string::npos) << texts[0];
}

}  // namespace
