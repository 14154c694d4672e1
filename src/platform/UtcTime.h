#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

/// A moment split into UTC calendar fields. Plain arithmetic only, so the crash handler may use it.
struct UtcFields {
  std::int64_t year = 1970;
  int month = 1;   ///< 1 to 12
  int day = 1;     ///< 1 to 31
  int hour = 0;    ///< 0 to 23
  int minute = 0;  ///< 0 to 59
  int second = 0;  ///< 0 to 59
};

/// Splits whole seconds since 1970-01-01T00:00:00Z (negative allowed) into UTC fields.
/// Async-signal-safe: no locale, no time zone database, no allocation.
UtcFields SplitUtc(std::int64_t secondsSinceEpoch) noexcept;

/// ISO-8601 UTC with milliseconds, e.g. "2024-05-01T12:34:56.789Z".
std::string FormatIsoUtc(std::chrono::system_clock::time_point time);

/// Compact UTC stamp for file names (no colons), e.g. "20240501T123456Z".
std::string FormatFileStampUtc(std::chrono::system_clock::time_point time);

}  // namespace platform
