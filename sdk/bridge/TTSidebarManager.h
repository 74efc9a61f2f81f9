#pragma once
// The Douyin sidebar reward's settings: its buttons, panel and the two reward amounts. The
// sidebar's screen logic belongs to the Douyin host and has no behaviour in this build.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TTSidebarManager : public eng::Component {
public:
    static constexpr const char* SideBarClaimedKey = "SideBarClaimed";
    static constexpr int firstReward = 10000;
    static constexpr int secondReward = 2000;

    eng::Ref<eng::Button> openTTSideBarBtn, claimBtn, giftBtn;
    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::Text> rewardText;
    bool isFirstClaimed = false;
    bool canOpenTTSideBar = false;
};
