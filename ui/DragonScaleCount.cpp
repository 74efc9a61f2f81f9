/*
 * Writes the scale count directly to its label, without counting, and leaves it alone while a
 * flight holds the old number.
 */
#include "ui/DragonScaleCount.h"

#include <fmt/format.h>

#include "data/GameData.h"

int DragonScaleCount::Target() const {
    return GameData::Single().LongMen().cnob;
}

void DragonScaleCount::Refresh() {
    const int target = Target();
    if (held() || number == target) return;
    StopCount();
    number = target;
    Write(number);
}

void DragonScaleCount::Write(int value) {
    if (label) label->SetText(fmt::format("{0}", value));
}
