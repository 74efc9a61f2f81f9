#pragma once
// Global settings of a sea area, filled by field name from the table "Config".
#include <optional>
#include <string>

#include "engine/time/Clock.h"

class IConfig {
public:
    int defBait = 0;     // bait topped up to every day; recovery stops there
    float minLight = 0;  // metres: the sea starts to darken around the hook
    float maxLight = 0;  // metres: darkness reaches its end value
    float lightMeter =
        1;  // metres per unit of light radius (1, not 0, so a table without it cannot divide by 0)
    int lightUnlock = 0;             // record depth that opens the light upgrade
    int sinkerUnlock = 0;            // record depth that opens the sinker
    std::string activityDuanWuDate;  // first day on which the Dragon Boat event is over, "yyyy-MM-dd"
    bool activityLongLin = false;    // the Dragon Gate event is on

    // True when the date does not read exactly as "yyyy-MM-dd" or now is past midnight starting that day.
    bool IsDuanWuEnd() const;
    bool IsDuanWuEnd(const eng::LocalDateTime& now) const;
    // Midnight starting the end day, local time; none when the date does not read.
    std::optional<eng::LocalDateTime> DuanWuEnd() const;

    enum class SetResult { Ok, UnknownField, BadValue };
    // One "Config" row: `field` names a setting above; `value` is converted to its type.
    SetResult Set(const std::string& field, const std::string& value);
};
