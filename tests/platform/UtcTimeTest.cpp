/*
 * Checks both UTC formatters against one table of moments, given as milliseconds since 1970.
 */
#include "platform/UtcTime.h"

#include <gtest/gtest.h>

using namespace std::chrono;

TEST(UtcTime, FormatsKnownMomentsIncludingLeapDaysAndBefore1970) {
  struct Case {
    std::int64_t millis;
    const char* iso;
    const char* stamp;
  };
  // -1 has to round down to the second before 1970 with .999 left over; truncating toward zero
  // would land in 1970. The file stamp drops the milliseconds.
  const Case cases[] = {
      {0, "1970-01-01T00:00:00.000Z", "19700101T000000Z"},
      {951782400000, "2000-02-29T00:00:00.000Z", "20000229T000000Z"},
      {1709251199999, "2024-02-29T23:59:59.999Z", "20240229T235959Z"},
      {4107542400123, "2100-03-01T00:00:00.123Z", "21000301T000000Z"},
      {-1, "1969-12-31T23:59:59.999Z", "19691231T235959Z"},
      {-86400000, "1969-12-31T00:00:00.000Z", "19691231T000000Z"},
  };
  for (const Case& c : cases) {
    const system_clock::time_point t{milliseconds(c.millis)};
    EXPECT_EQ(platform::FormatIsoUtc(t), c.iso) << c.millis;
    EXPECT_EQ(platform::FormatFileStampUtc(t), c.stamp) << c.millis;
  }
}
