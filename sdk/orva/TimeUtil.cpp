/*
 * Keeps one offset between the server's clock and the device's, and derives calendar boundaries
 * from millisecond times. Boundary methods convert to local fields, change those, and convert back
 * in whole seconds; the countdowns apply them to the corrected time.
 */
#include "sdk/orva/TimeUtil.h"

#include <cstdlib>

#include "engine/time/Clock.h"

namespace Korvex::Sdk {
namespace {
eng::LocalDateTime Local(int64_t ms) {
    return eng::Clock::ToLocal(static_cast<double>(ms) / 1000.0);
}
int64_t FromLocal(const eng::LocalDateTime& t) {
    // The cast drops any fraction of a second, so results are multiples of 1000.
    return static_cast<int64_t>(eng::Clock::FromLocal(t)) * 1000;
}
eng::LocalDateTime At(eng::LocalDateTime t, int h, int m, int s) {
    t.hour = h;
    t.minute = m;
    t.second = s;
    t.millisecond = 0;
    return t;
}
}  // namespace

int64_t TimeUtil::GetSystemTime() {
    return eng::Clock::NowUnixMillis();
}
void TimeUtil::UpdateServerTime(int64_t time) {
    // Server 5000 against device 3000 stores 2000; at device time 3500 GetTime then returns 5500.
    _diff = time - GetSystemTime();
}
int64_t TimeUtil::GetTime() {
    return GetSystemTime() + _diff;
}

int64_t TimeUtil::GetDayStartTime(int64_t time) {
    return FromLocal(At(Local(time), 0, 0, 0));
}
int64_t TimeUtil::GetDayEndTime(int64_t time) {
    return FromLocal(At(Local(time), 23, 59, 59));
}

int64_t TimeUtil::GetWeekEndTime(int64_t time) {
    eng::LocalDateTime t = Local(time);
    // With Sunday as 0, Wednesday (3) adds 4 days and Sunday adds (7 - 0) % 7 = 0.
    t.day += (7 - t.dayOfWeek) % 7;  // the local date normalises past the month's end
    return FromLocal(At(t, 23, 59, 59));
}

int64_t TimeUtil::GetMonthEndTime(int64_t time) {
    eng::LocalDateTime t = At(Local(time), 0, 0, 0);
    // Set before the month advances, so a 31st never lands in a shorter month.
    t.day = 1;
    if (++t.month > 12) {
        t.month = 1;
        ++t.year;
    }
    return FromLocal(t);
}

int64_t TimeUtil::GetDiffDayNum(int64_t time1, int64_t time2) {
    return std::llabs(GetDayStartTime(time1) - GetDayStartTime(time2)) / DAY_TIMESTAMPS;
}

int64_t TimeUtil::SecondsToDayEnd() {
    int64_t now = GetTime();
    // At 23:59:59.500 the span is -500 ms, which integer division turns into 0.
    return (GetDayEndTime(now) - now) / SECOND_TIMESTAMPS;
}
int64_t TimeUtil::SecondsToWeekEnd() {
    int64_t now = GetTime();
    return (GetWeekEndTime(now) - now) / SECOND_TIMESTAMPS;
}
int64_t TimeUtil::SecondsToMonthEnd() {
    int64_t now = GetTime();
    return (GetMonthEndTime(now) - now) / SECOND_TIMESTAMPS;
}

}  // namespace Korvex::Sdk
