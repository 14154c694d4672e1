/*
 * Turns a moment into UTC calendar fields and formats them as text. Both formatters go through
 * Split, which separates milliseconds from whole seconds and hands the seconds to SplitUtc. Both
 * steps round down rather than toward zero, so moments before 1970 keep non-negative time fields.
 */
#include "platform/UtcTime.h"

#include <cstdio>

namespace platform {

UtcFields SplitUtc(std::int64_t secondsSinceEpoch) noexcept {
  // Floor division so times before 1970 land on the right day.
  std::int64_t days = secondsSinceEpoch / 86400;
  std::int64_t rest = secondsSinceEpoch % 86400;
  // For -1 second, days is 0 and rest is -1; the borrow gives day -1 and rest 86399, which is
  // 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Days to civil date in the proleptic Gregorian calendar (H. Hinnant's algorithm).
  days += 719468;
  // Division truncates toward zero, so negative days are shifted first: -1 gives era -1 and
  // dayOfEra 146096, not a negative day.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0, which puts the leap day last. 1970-01-01 has dayOfYear 306, so
  // 1532 / 153 = 10, January.
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  UtcFields f;
  f.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  f.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // January and February belong to the year that began the previous March, hence the extra 1.
  f.year = yearOfEra + era * 400 + (f.month <= 2 ? 1 : 0);
  f.hour = static_cast<int>(rest / 3600);
  f.minute = static_cast<int>(rest % 3600 / 60);
  f.second = static_cast<int>(rest % 60);
  return f;
}

namespace {

struct SplitTime {
  UtcFields fields;
  int millis = 0;
};

SplitTime Split(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const std::int64_t ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
  std::int64_t seconds = ms / 1000;
  std::int64_t millis = ms % 1000;
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  return {SplitUtc(seconds), static_cast<int>(millis)};
}

}  // namespace

std::string FormatIsoUtc(std::chrono::system_clock::time_point time) {
  const SplitTime t = Split(time);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ",
                static_cast<long long>(t.fields.year), t.fields.month, t.fields.day, t.fields.hour,
                t.fields.minute, t.fields.second, t.millis);
  return text;
}

std::string FormatFileStampUtc(std::chrono::system_clock::time_point time) {
  const SplitTime t = Split(time);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld%02d%02dT%02d%02d%02dZ", static_cast<long long>(t.fields.year),
                t.fields.month, t.fields.day, t.fields.hour, t.fields.minute, t.fields.second);
  return text;
}

}  // namespace platform
