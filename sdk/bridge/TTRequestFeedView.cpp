/*
 * Decides which of the three feed buttons are visible from two facts: the stored claim flag and
 * the host's subscription answer. Start loads the flag, connects the buttons and asks the host;
 * the answer, a new subscription or a claim then goes through RefreshUI.
 */
#include "sdk/bridge/TTRequestFeedView.h"

#include "data/DataCenter.h"
#include "data/GameData.h"
#include "sdk/bridge/TiktokUtility.h"

void TTRequestFeedView::SetIsClaimed(bool value) {
    isClaimed = value;
    // The field and the stored preference change together, so the next Start reads back the same
    // state.
    DataCenter::Instance().SetInt(RequestFeedKey, value ? 1 : 0);
}

void TTRequestFeedView::Start() {
    isClaimed = DataCenter::Instance().GetInt(RequestFeedKey, 0) == 1;
    eng::Ref<TTRequestFeedView> self(this);
    auto bind = [self](eng::Button* b, void (TTRequestFeedView::*fn)()) {
        // A button missing from the scene is skipped rather than bound.
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) (self.Get()->*fn)();
            });
    };
    bind(claimBtn.Get(), &TTRequestFeedView::ClaimReward);
    bind(subscribeBtn.Get(), &TTRequestFeedView::Subscribe);
    bind(openBtn.Get(), &TTRequestFeedView::Show);
    Check();
}

void TTRequestFeedView::Check() {
    eng::Ref<TTRequestFeedView> self(this);
    TiktokUtility::CheckFeedSubscribeStatus(
        [self](bool subscribed) {
            if (self) self->RefreshUI(subscribed);
        },
        [self] {
            // A failed check counts as not subscribed, which offers the subscribe button unless
            // the reward is already claimed.
            if (self) self->RefreshUI(false);
        });
}

void TTRequestFeedView::RefreshUI(bool isSubscribed) {
    // Once claimed, all three are hidden. Before that the open button shows with exactly one
    // other: claim if subscribed, subscribe if not.
    if (subscribeBtn) subscribeBtn->gameObject()->SetActive(!isSubscribed && !isClaimed);
    if (claimBtn) claimBtn->gameObject()->SetActive(isSubscribed && !isClaimed);
    if (openBtn) openBtn->gameObject()->SetActive(!isClaimed);
}

void TTRequestFeedView::Subscribe() {
    eng::Ref<TTRequestFeedView> self(this);
    TiktokUtility::RequestFeed(
        [self] {
            if (self) self->RefreshUI(true);
        },
        {});
}

void TTRequestFeedView::ClaimReward() {
    GameData& data = GameData::Single();
    data.AddMoney(kReward);
    data.SaveData();
    // Must come before RefreshUI, which reads the flag to hide the claim button.
    SetIsClaimed(true);
    RefreshUI(true);
    Close();
}

void TTRequestFeedView::Show() {
    AnimPopupShow();
}
void TTRequestFeedView::Close() {
    AnimPopupHide();
}
