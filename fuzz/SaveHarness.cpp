/*
 * Plays one start of the game on a chosen stored text. The constructor does the set-up that lasts
 * for the harness's whole life; each Run then wipes the store, writes the text under the names
 * GameData gives its records, loads both and saves them again for comparison. DataCenter, GameData
 * and SeaArea are shared by the whole process, so Reset has to put back what an earlier run left
 * there.
 */
#include "fuzz/SaveHarness.h"

#include <memory>

#include "base/SeaArea.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "data/PreferenceStorageBackend.h"
#include "data/ServerAsk.h"
#include "engine/time/Clock.h"
#include "fuzz/FuzzSupport.h"

namespace {
constexpr const char* kOpenId = "local";
}

SaveHarness::SaveHarness() : store_(FuzzSupport::DataFolder() + "/save-store") {
    FuzzSupport::Quiet();
    FuzzSupport::ShippedTables();
    // The clock is set to one constant time, so what an input does cannot hang on the day it is
    // run.
    eng::Clock::Set(*eng::Clock::Parse("2026-06-19T10:00:00"));
    ServerAsk::single().SetOpenId(kOpenId);
}

void SaveHarness::Reset() {
    // The store is never saved to disk: it only lives in memory.
    store_.DeleteAll();
    DataCenter::Instance().SetBackend(std::make_unique<PreferenceStorageBackend>(store_));
    GameData::ResetForTests();
    SeaArea::current = 0;
}

void SaveHarness::Run(Place place, const std::string& stored) {
    Reset();
    const std::string area = GameData::MapFileName(kOpenId, 0);
    const std::string shared = GameData::UnionFileName(kOpenId);
    switch (place) {
        case Place::AreaRecord:
            store_.SetString(area, stored);
            break;
        case Place::SharedRecord:
            store_.SetString(shared, stored);
            break;
        case Place::AreaBackupOnly:
            // Reset emptied the store, so the main area name stays absent and only its backup
            // holds the text.
            store_.SetString(DataCenter::BackupName(area), stored);
            break;
        case Place::BothRecords:
            store_.SetString(area, stored);
            store_.SetString(shared, stored);
            break;
    }
    GameData& game = GameData::Single();
    game.LoadDataUnion("");
    game.LoadDataMap("");
    CheckSavedRecordsReadBack();
}

// Whatever was loaded, the game saves it so that the next start reads exactly that back.
void SaveHarness::CheckSavedRecordsReadBack() {
    GameData& game = GameData::Single();
    // Both texts are taken before either save, so a save that altered the data before writing it
    // would show as a mismatch.
    const std::string union_ = game.dataUnion.Dump();
    const std::string map = game.dataMap.Dump();
    game.SaveUnion();
    game.SaveData();
    DataCenter& center = DataCenter::Instance();
    FuzzSupport::Require(center.LoadFileData(game.dataUnionPath, true) == union_,
                         "the saved shared record reads back unchanged");
    FuzzSupport::Require(center.LoadFileData(game.dataPath, true) == map,
                         "the saved area record reads back unchanged");
}
