/*
 * Leads the player through the tutorial by showing the pointer of the step in progress. Start
 * restores the step, SetIndex stores each advance, and both redraw through RefreshIndex.
 */
#include "fishing/Tourist.h"

#include "data/DataCenter.h"
#include "data/GameData.h"

namespace {
void ShowIf(const eng::Ref<eng::GameObject>& part, bool show) {
    if (part) part->SetActive(show);
}
}  // namespace

void Tourist::Start() {
    nowIndex = DataCenter::Instance().GetInt(TouristKey, 1);
    RefreshIndex();
}

void Tourist::SetIndex(int index) {
    if (index != nowIndex) return;
    nowIndex = index + 1;
    DataCenter& store = DataCenter::Instance();
    store.SetInt(TouristKey, nowIndex);
    store.SavePreferences();
    RefreshIndex();
}

void Tourist::RefreshIndex() {
    GameData& data = GameData::Single();
    ShowIf(part1, nowIndex == 1);
    // Also needs fish in stock, so RefreshIndex must run again when stock changes.
    ShowIf(part2, nowIndex == 2 && data.FishCount() > 0);
    ShowIf(part3, nowIndex == 3 && data.FishMeatCount() > 0);
    ShowIf(part4, nowIndex == 4);
}
