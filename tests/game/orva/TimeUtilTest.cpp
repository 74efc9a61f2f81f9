// The SDK clock's local day, week and month boundaries (built from local times, so the test holds
// in any time zone).
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "sdk/orva/TimeUtil.h"

using Korvex::Sdk::TimeUtil;

namespace {
int64_t Ms(int y, int mo, int d, int h, int mi, int s) {
    eng::LocalDateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return static_cast<int64_t>(eng::Clock::FromLocal(t)) * 1000;
}
}  // namespace

TEST(TimeUtilTest, LocalBoundaries) {
    struct Case {
        int64_t at, dayStart, dayEnd, weekEnd, monthEnd;
    };
    const Case cases[] = {
        // A Wednesday: Sunday the 27th ends the week; January the 1st of the next year ends the month.
        {Ms(2026, 12, 23, 10, 0, 0), Ms(2026, 12, 23, 0, 0, 0), Ms(2026, 12, 23, 23, 59, 59),
         Ms(2026, 12, 27, 23, 59, 59), Ms(2027, 1, 1, 0, 0, 0)},
        // A Sunday is the end of its own week; the week runs over the month's end.
        {Ms(2026, 2, 1, 0, 0, 0), Ms(2026, 2, 1, 0, 0, 0), Ms(2026, 2, 1, 23, 59, 59), Ms(2026, 2, 1, 23, 59, 59),
         Ms(2026, 3, 1, 0, 0, 0)},
        {Ms(2026, 1, 30, 23, 59, 59), Ms(2026, 1, 30, 0, 0, 0), Ms(2026, 1, 30, 23, 59, 59),
         Ms(2026, 2, 1, 23, 59, 59), Ms(2026, 2, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(TimeUtil::GetDayStartTime(c.at), c.dayStart);
        EXPECT_EQ(TimeUtil::GetDayEndTime(c.at), c.dayEnd);
        EXPECT_EQ(TimeUtil::GetWeekEndTime(c.at), c.weekEnd);
        EXPECT_EQ(TimeUtil::GetMonthEndTime(c.at), c.monthEnd);
    }
    EXPECT_EQ(TimeUtil::GetDiffDayNum(Ms(2026, 12, 23, 23, 0, 0), Ms(2026, 12, 20, 1, 0, 0)), 3);
    EXPECT_EQ(TimeUtil::GetDiffDayNum(Ms(2026, 12, 20, 1, 0, 0), Ms(2026, 12, 23, 23, 0, 0)), 3);
}
