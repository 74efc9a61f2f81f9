/*
 * Tells the time as Unix seconds and converts it to and from local calendar fields. Current-time
 * readings go through NowUnix, which prefers a process-wide fixed value over the system clock, so
 * setting that value shifts milliseconds and local time alike. A fixed clock stands still until
 * Advance or another set call moves it.
 */
#include "engine/Clock.h"

#include <cstdio>
#include <ctime>

namespace eng {
namespace {
std::optional<double> g_fixed;  // unix seconds while the clock is set
}

double Clock::NowUnix() {
    if (g_fixed) return *g_fixed;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::NowUnixMillis() { return static_cast<int64_t>(NowUnix() * 1000.0); }

LocalDateTime Clock::ToLocal(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime r;
    r.year = tm.tm_year + 1900;
    r.month = tm.tm_mon + 1;
    r.day = tm.tm_mday;
    r.hour = tm.tm_hour;
    r.minute = tm.tm_min;
    r.second = tm.tm_sec;
    r.dayOfWeek = tm.tm_wday;
    r.millisecond = static_cast<int>((unixSeconds - static_cast<double>(t)) * 1000.0);
    return r;
}

LocalDateTime Clock::NowLocal() { return ToLocal(NowUnix()); }

double Clock::FromLocal(const LocalDateTime& l) {
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) + l.millisecond / 1000.0;
}

void Clock::Set(const LocalDateTime& start) { g_fixed = FromLocal(start); }
void Clock::SetUnix(double unixSeconds) { g_fixed = unixSeconds; }
void Clock::UseSystem() { g_fixed.reset(); }
bool Clock::IsSet() { return g_fixed.has_value(); }
void Clock::Advance(double seconds) {
    if (g_fixed) *g_fixed += seconds;
}

std::optional<LocalDateTime> Clock::Parse(const std::string& text) {
    LocalDateTime r;
    char sep = 0;
    // Seven items must be read, the separator included; text after the seconds is not looked at.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &r.year, &r.month, &r.day, &sep, &r.hour,
                        &r.minute, &r.second);
    if (n != 7 || (sep != 'T' && sep != ' ')) return std::nullopt;
    // Days are checked against 31 for each month, so 2023-02-31 passes and the conversion below
    // turns it into 3 March.
    if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 || r.hour > 23 || r.minute > 59 || r.second > 60)
        return std::nullopt;
    // Normalise through mktime to fill the day of the week.
    return ToLocal(FromLocal(r));
}

}  // namespace eng
