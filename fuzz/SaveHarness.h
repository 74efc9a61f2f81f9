#pragma once
// Runs the game's save loading on one stored text: DataCenter reads it (decrypt, validate, backup
// rules) from an in-memory preference backend, GameData parses it and applies the load rules
// against the shipped tables, then both records are saved and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Preferences.h"

class SaveHarness {
public:
    // Where the stored text goes; the input's first byte picks one.
    enum class Place { AreaRecord, SharedRecord, AreaBackupOnly, BothRecords };
    static Place PlaceOf(uint8_t byte) { return static_cast<Place>(byte % 4); }

    SaveHarness();
    // `stored` is the text as it lies in the store (for encrypted records: Base64 cipher text).
    void Run(Place place, const std::string& stored);

private:
    void Reset();
    void CheckSavedRecordsReadBack();

    eng::Preferences store_;
};
