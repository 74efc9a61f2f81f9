#pragma once
// Tells the player what storage queued for them (a save that cannot be written, a copy that cannot
// be opened, a record that starts fresh because no copy could be read) in the dialog of the dialog
// service, once each, as soon as no other dialog is open. Lives beside `Tips` on its object.
#include <string>

#include "data/DataCenter.h"
#include "engine/core/Object.h"

class StorageNoticeView : public eng::Component {
public:
    // The player's text for one notice, in the current language.
    static std::string Text(const StorageNotice& notice);

    void Update() override;

private:
    std::vector<StorageNotice> pending_;
};
