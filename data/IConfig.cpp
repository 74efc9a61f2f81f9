/*
 * Holds a sea area's settings and works out when the Dragon Boat event ends. Set converts text by
 * field name and reports unknown names and bad values separately. The end date is kept as text and
 * parsed at each query, so Set accepts a malformed one and the queries deal with it.
 */
#include "data/IConfig.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>

#include "core/InvariantNumber.h"

namespace {

struct Day {
    int year, month, day;
};

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Exactly "yyyy-MM-dd": four, two and two digits, a real calendar day, nothing around it.
std::optional<Day> ParseDay(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    // Checking digits first means stoi below cannot throw or accept a sign or space. The cast
    // matters because isdigit is undefined for negative char values.
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    Day d{std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    // February gains a day in leap years: the 29th passes in 2000 but not in 1900, which divides
    // by 100 and not by 400.
    int last = kDays[d.month - 1] + (d.month == 2 && IsLeap(d.year) ? 1 : 0);
    if (d.day > last) return std::nullopt;
    return d;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// A setting names its type, so a value that is not a number is a data error, not a silent 0.
bool ReadInt(const std::string& value, int& out) {
    auto v = InvariantNumber::ParseInt(value);
    // Written only on success, so a bad value leaves the setting as it was.
    if (v) out = *v;
    return v.has_value();
}

bool ReadFloat(const std::string& value, float& out) {
    auto v = InvariantNumber::ParseFloat(value);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace

bool IConfig::IsDuanWuEnd() const {
    return IsDuanWuEnd(eng::Clock::NowLocal());
}

bool IConfig::IsDuanWuEnd(const eng::LocalDateTime& now) const {
    auto end = ParseDay(activityDuanWuDate);
    // An unreadable or empty date counts as over, so the event stays off.
    if (!end) return true;
    auto nowKey =
        std::make_tuple(now.year, now.month, now.day, now.hour, now.minute, now.second, now.millisecond);
    // Tuples compare from year down to millisecond. The comparison is strict: at 00:00:00.000 of
    // the end day the event still runs, one millisecond later it is over.
    return nowKey > std::make_tuple(end->year, end->month, end->day, 0, 0, 0, 0);
}

std::optional<eng::LocalDateTime> IConfig::DuanWuEnd() const {
    auto end = ParseDay(activityDuanWuDate);
    if (!end) return std::nullopt;
    eng::LocalDateTime t;
    t.year = end->year;
    t.month = end->month;
    t.day = end->day;
    return t;
}

IConfig::SetResult IConfig::Set(const std::string& field, const std::string& value) {
    bool ok = true;
    // Field names must match exactly, including case.
    if (field == "defBait") {
        ok = ReadInt(value, defBait);
    } else if (field == "minLight") {
        ok = ReadFloat(value, minLight);
    } else if (field == "maxLight") {
        ok = ReadFloat(value, maxLight);
    } else if (field == "lightMeter") {
        ok = ReadFloat(value, lightMeter);
    } else if (field == "lightUnlock") {
        ok = ReadInt(value, lightUnlock);
    } else if (field == "sinkerUnlock") {
        ok = ReadInt(value, sinkerUnlock);
    } else if (field == "activityDuanWuDate") {
        activityDuanWuDate = value;
    } else if (field == "activityLongLin") {
        // Case is ignored, so "TRUE" works, but "1" or "yes" is a BadValue and keeps the old flag.
        std::string v = Lower(value);
        ok = v == "true" || v == "false";
        if (ok) activityLongLin = v == "true";
    } else {
        return SetResult::UnknownField;
    }
    return ok ? SetResult::Ok : SetResult::BadValue;
}
