#pragma once
// Wall clock for "today", "now" and dates. Tests and --clock set it; it then advances with the
// time handed to Advance (fixed step headless, real time in the window).
//
// Each world has its own WallClock, advanced by its steps. The static Clock:: calls act on the
// current world's; with no world they act on the launch clock, which every new world starts from
// (so a --clock given or a time set before the world exists holds in it).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 Sunday … 6 Saturday
    int millisecond = 0;
};

// One clock's state: fixed to a time that moves only with Advance, or the machine's clock.
class WallClock {
public:
    double NowUnix() const;
    void SetUnix(double unixSeconds) { fixed_ = unixSeconds; }
    void UseSystem() { fixed_.reset(); }
    bool IsSet() const { return fixed_.has_value(); }
    void Advance(double seconds) {
        if (fixed_) *fixed_ += seconds;
    }

private:
    std::optional<double> fixed_;  // unix seconds while the clock is set
};

class Clock {
public:
    // The clock the calls below use: the current world's, else the launch clock.
    static WallClock& Active();
    // The clock with no world; a new world starts as a copy of it.
    static WallClock& Launch();

    // Seconds since 1970-01-01 00:00 UTC.
    static double NowUnix();
    static int64_t NowUnixMillis();
    // Local "now" broken down (local time zone of the process).
    static LocalDateTime NowLocal();
    static LocalDateTime ToLocal(double unixSeconds);
    static double FromLocal(const LocalDateTime& t);

    // Fix the clock to a start (local time); afterwards it moves only with Advance.
    static void Set(const LocalDateTime& start);
    static void SetUnix(double unixSeconds);
    // Back to the machine's real clock.
    static void UseSystem();
    static bool IsSet();
    static void Advance(double seconds);

    // "YYYY-MM-DDTHH:MM:SS" (local); nullopt when malformed.
    static std::optional<LocalDateTime> Parse(const std::string& text);
};

}  // namespace eng
