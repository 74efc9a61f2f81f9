#pragma once
// The SDK's clock: the device clock (the engine's wall clock) corrected by the offset to the
// server's, taken from every answer. Times are milliseconds since 1970 universal time; the day,
// week and month boundaries are local (the device's time zone).
#include <cstdint>

namespace Korvex::Sdk {

class TimeUtil {
public:
    static constexpr int64_t SECOND_TIMESTAMPS = 1000;
    static constexpr int64_t MINUTE_TIMESTAMPS = 60000;
    static constexpr int64_t HOUR_TIMESTAMPS = 3600000;
    static constexpr int64_t DAY_TIMESTAMPS = 86400000;
    static constexpr int64_t UTC_1970_TIME = 0;

    static int64_t GetSystemTime();
    // `time` is the server's clock in ms; later GetTime reads follow it.
    static void UpdateServerTime(int64_t time);
    static int64_t GetTime();
    static int64_t Diff() { return _diff; }

    static int64_t GetDayStartTime(int64_t time);
    static int64_t GetDayEndTime(int64_t time);    // 23:59:59 of that day
    static int64_t GetWeekEndTime(int64_t time);   // 23:59:59 of the coming Sunday (same day on Sunday)
    static int64_t GetMonthEndTime(int64_t time);  // 00:00:00 on the first of the next month
    static int64_t GetDiffDayNum(int64_t time1, int64_t time2);

    // Seconds forms of the rank changes: spans from now (server time) to the boundary.
    static int64_t SecondsToDayEnd();
    static int64_t SecondsToWeekEnd();
    static int64_t SecondsToMonthEnd();
    static int64_t NowSeconds() { return GetTime() / SECOND_TIMESTAMPS; }

    static void ResetForTests() { _diff = 0; }

private:
    static inline int64_t _diff = 0;
};

}  // namespace Korvex::Sdk
