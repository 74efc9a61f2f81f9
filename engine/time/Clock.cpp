/*
 * Tells the time from a clock that can be set, and converts between unix seconds and local date
 * fields. The static calls pick their clock through Active at the moment of the call, so the same
 * call can reach a different clock once a world becomes current. Parse checks the text by shape,
 * then by range, and last sends it through FromLocal and ToLocal.
 */
#include "engine/time/Clock.h"

#include <cstring>

#include <cstdio>
#include <ctime>

#include "engine/core/World.h"

namespace eng {

double WallClock::NowUnix() const {
    if (fixed_) return *fixed_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

WallClock& Clock::Launch() {
    static WallClock launch;
    return launch;
}

WallClock& Clock::Active() {
    if (World* w = World::CurrentOrNull()) return w->clock();
    return Launch();
}

double Clock::NowUnix() { return Active().NowUnix(); }

int64_t Clock::NowUnixMillis() { return static_cast<int64_t>(NowUnix() * 1000.0); }

LocalDateTime Clock::ToLocal(double unixSeconds) {
    // The cast drops the fraction, which comes back below as milliseconds: 12.25 gives t = 12 and
    // 250 ms.
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime r;
    // tm counts years from 1900 and months from 0; FromLocal undoes both shifts.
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
    // -1 lets mktime work out whether daylight saving applies on that date; 0 would put summer
    // times an hour off in zones that have it.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) + l.millisecond / 1000.0;
}

void Clock::Set(const LocalDateTime& start) { Active().SetUnix(FromLocal(start)); }
void Clock::SetUnix(double unixSeconds) { Active().SetUnix(unixSeconds); }
void Clock::UseSystem() { Active().UseSystem(); }
bool Clock::IsSet() { return Active().IsSet(); }
void Clock::Advance(double seconds) { Active().Advance(seconds); }

std::optional<LocalDateTime> Clock::Parse(const std::string& text) {
    // Exactly "YYYY-MM-DDTHH:MM:SS" (or a space for the T): digits where digits belong, nothing after.
    static constexpr const char* kShape = "dddd-dd-ddTdd:dd:dd";
    // Equal length keeps kShape[i] in range below, and the digit check means std::stoi cannot
    // throw.
    if (text.size() != std::strlen(kShape)) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        char want = kShape[i], c = text[i];
        bool ok = want == 'd' ? (c >= '0' && c <= '9') : want == 'T' ? (c == 'T' || c == ' ') : c == want;
        if (!ok) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
    LocalDateTime r;
    r.year = num(0, 4);
    r.month = num(5, 2);
    r.day = num(8, 2);
    r.hour = num(11, 2);
    r.minute = num(14, 2);
    r.second = num(17, 2);
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Checked before kDays is indexed with the month.
    if (r.year < 1970 || r.month < 1 || r.month > 12) return std::nullopt;
    bool leap = (r.year % 4 == 0 && r.year % 100 != 0) || r.year % 400 == 0;
    int days = kDays[r.month - 1] + (r.month == 2 && leap ? 1 : 0);
    // Without this check mktime would roll a bad date over, turning 2024-02-30 into 1 March. Lower
    // bounds for the time fields are not needed, as a minus sign fails the shape.
    if (r.day < 1 || r.day > days || r.hour > 23 || r.minute > 59 || r.second > 59) return std::nullopt;
    // Normalise through mktime to fill the day of the week.
    return ToLocal(FromLocal(r));
}

}  // namespace eng
