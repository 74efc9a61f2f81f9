#pragma once
// What the scraping screen asks of the seasonal activities' hooks that sit on it (the activities
// live above this folder, so the screen knows them only through these two faces). Either hook may
// be absent from the screen.
#include <memory>

#include "data/IFishConfig.h"

class ScrapeItem;

// The word card of a Dragon Boat activity fish.
class IDuanWuScrapeHook {
public:
    virtual ~IDuanWuScrapeHook() = default;
    // The fish on the stage shows its full count.
    virtual void AddItemId() = 0;
    // A scale of the fish on the stage cracked.
    virtual void BrokenTip() = 0;
    // Another fish is about to be put on the stage: the card of the last one no longer counts.
    virtual void ForgetItem() = 0;
};

// The dragon scales lying on a fish of the Dragon Gate area.
class ILongLinScrapeHook {
public:
    virtual ~ILongLinScrapeHook() = default;
    virtual void Init(ScrapeItem* item, std::shared_ptr<const IFishConfig> config) = 0;
    virtual void GetLin() = 0;
    virtual void Clear() = 0;
    virtual void Close() = 0;
    virtual void RefreshUI() = 0;
};
