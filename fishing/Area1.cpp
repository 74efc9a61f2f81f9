/*
 * Keeps the scale display current: Refresh runs on start, on enabling and on each money event,
 * with listening paired between OnEnable and OnDisable.
 */
#include "fishing/Area1.h"

#include <fmt/format.h>

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "data/GameData.h"

void Area1::Init() {
    Hide(btnMoreGame);
    Hide(btnRukou);
    Hide(btnRank);
}

void Area1::Start() {
    Refresh();
}

void Area1::OnEnable() {
    EventManager::Single().AddListener(EventKeys::refresh_money, this, &Area1::Refresh);
    Refresh();
}

void Area1::OnDisable() {
    EventManager::Single().RemoveListener(EventKeys::refresh_money, this, &Area1::Refresh);
}

void Area1::Refresh() {
    // Every area record carries its Dragon Gate part, so the player always has the data here.
    const ActivityLongMen& longMen = GameData::Single().LongMen();
    if (count)
        count->Refresh();
    else if (tLonglin)
        tLonglin->SetText(fmt::format("{0}", longMen.cnob));
    // The test is strict: 20 scales leave the hand off and 21 show it, unless the activity is
    // finished.
    if (handObj) handObj->SetActive(longMen.cnob > kHandScales && !longMen.finished);
}

void Area1::ClickLongMen() {
    if (openLongMen) openLongMen();
}
