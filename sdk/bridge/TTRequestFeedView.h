#pragma once
// The reward for subscribing to the Douyin feed: 10000 coins, once per device (the preference
// "SideBarClaimed", shared with the sidebar). The host answers whether the player subscribed;
// without a Douyin host no answer comes and the buttons keep their scene state.
#include "engine/ui/Button.h"
#include "screens/ViewBase.h"

class TTRequestFeedView : public ViewBase {
public:
    static constexpr const char* RequestFeedKey = "SideBarClaimed";
    static constexpr int kReward = 10000;

    eng::Ref<eng::Button> openBtn, subscribeBtn, claimBtn;

    bool IsClaimed() const { return isClaimed; }
    void SetIsClaimed(bool value);

    void Start() override;
    void Show();
    void Close();
    void ClaimReward();
    void Subscribe();
    void Check();
    void RefreshUI(bool isSubscribed);

private:
    bool isClaimed = false;
};
