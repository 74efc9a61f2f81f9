/*
 * Runs a two-page event window over the player's record: one page trades ingredients for goods,
 * the other grants a ship for a full card set. Show calls Init, which opens page 0 and writes the
 * time left. Each claim handler tests the record itself, changes it, saves and redraws its page,
 * so the buttons follow the record and not the other way round. The window's own state is little
 * more than nowIndex.
 */
#include "activities/ActivityDuanWuView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "activities/ActivityText.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

namespace {

using ActivityText::Fill;
using ActivityText::Get;
using ActivityText::SetActive;
using ActivityText::SetText;
using ActivityText::Tip;

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::string Count(int n) {
    return fmt::format("{0}", n);
}

}  // namespace

void ActivityDuanWuView::Awake() {
    RegisterInstance();
}

void ActivityDuanWuView::OnDestroy() {
    UnregisterInstance();
}

void ActivityDuanWuView::Show() {
    AnimPopupShow();
    Init();
}

void ActivityDuanWuView::Hide() {
    AnimPopupHide();
}

void ActivityDuanWuView::ClickClose() {
    Hide();
}

void ActivityDuanWuView::Init() {
    // −1 matches no page, so the call below is not dropped by OnClickTable's test for the page
    // already shown, and reopening redraws page 0.
    nowIndex = -1;
    OnClickTable(0);
    SetText(tTimeOut, TimeOutText(eng::Clock::NowLocal()));
}

std::string ActivityDuanWuView::TimeOutText(const eng::LocalDateTime& now) const {
    ConfigInit* config = ConfigInit::Instance();
    auto end = config ? config->gameConfig.DuanWuEnd() : std::nullopt;
    if (!end) return "";
    const double left = std::max(0.0, eng::Clock::FromLocal(*end) - eng::Clock::FromLocal(now));
    // With 93,600 s left, hours is 26 and the text says 1 day and 2 hours; a part hour is dropped.
    const long hours = static_cast<long>(std::floor(left / 3600));
    return Fill("duanwu_timeout", kTimeOut, {Count(static_cast<int>(hours / 24)), Count(static_cast<int>(hours % 24))});
}

void ActivityDuanWuView::OnClickTable(int index) {
    if (index == nowIndex) return;
    // An index other than 1 opens page 0, so nowIndex is 0 or 1 from here on.
    nowIndex = index == 1 ? 1 : 0;
    SetActive(duihuan, false);
    SetActive(jizi, false);
    if (nowIndex == 1) {
        SetActive(jizi, true);
        RefreshJiZi();
    } else {
        SetActive(duihuan, true);
        RefreshDuiHuan();
    }
    for (size_t i = 0; i < btnImage.size(); ++i)
        if (btnImage[i]) btnImage[i]->sprite = btnSprite[static_cast<int>(i) == nowIndex ? 1 : 0];
}

// `sprites` must point at two entries, [0] for available and [1] for not. The caption goes to
// direct children named "Text"; deeper labels are left alone.
void ActivityDuanWuView::SetButton(const eng::Ref<eng::Image>& button, bool available,
                                   const std::shared_ptr<eng::Sprite>* sprites, const std::string& text) {
    if (!button) return;
    button->sprite = sprites[available ? 0 : 1];
    if (auto* b = button->gameObject()->GetComponent<eng::Button>()) b->SetInteractable(available);
    for (const auto& child : button->gameObject()->children())
        if (child->name() == "Text")
            if (auto* label = child->GetComponent<eng::Text>()) label->SetText(text);
}

void ActivityDuanWuView::RefreshDuiHuan() {
    GameData& data = GameData::Single();
    const ActivityDuanWu& d = data.DuanWu();
    SetText(tzz, Count(d.yz));
    SetText(tmi, Count(d.mi));
    SetText(tsz, Count(d.sz));

    const bool owned = Has(data.Roles(), roleId);
    const bool roleOk = d.sz >= kRolePrice && d.yz >= kRolePrice && d.mi >= kRolePrice && !owned;
    SetButton(btnGetRole, roleOk, btnGetSprite, owned ? Get("duanwu_exchanged", kExchanged) : Get("duanwu_exchange", kExchange));
    SetText(tRoleCount, owned ? Get("duanwu_rolelimitused", kRoleLimitUsed) : Get("duanwu_rolelimitleft", kRoleLimitLeft));

    eng::Ref<ActivityDuanWuView> self(this);
    // Stops at the shorter list, so a panel without an offer, or an offer without a panel, is left
    // untouched.
    for (size_t i = 0; i < duiHuanChild.size() && i < duihuanCfg.size(); ++i) {
        DuiHuanChild* panel = duiHuanChild[i].Get();
        if (!panel) continue;
        const DuiHuanItem& offer = duihuanCfg[i];
        // The record's counts may be shorter than the offers; a missing one reads as none taken.
        // ClickGetDuiHuan fills the list up before writing.
        const int taken = i < d.counts.size() ? d.counts[i] : 0;
        const bool left = taken < offer.limit;
        const bool available = d.sz >= offer.sz && d.yz >= offer.zz && d.mi >= offer.mi && left;
        panel->SetBtnLabel(left ? Get("duanwu_exchange", kExchange) : Get("duanwu_soldout", kSoldOut));
        // A limit of 5 with 2 taken shows 3/5.
        panel->SetBtnTip(Fill("duanwu_limit", kLimit, {Count(offer.limit - taken), Count(offer.limit)}));
        panel->SetBtnGray(!available);
        const int index = static_cast<int>(i);
        // The panel may call this later, so it holds a Ref and tests it rather than using a bare
        // `this`.
        panel->Refresh(offer, [self, index] {
            if (self) self->ClickGetDuiHuan(index);
        });
    }
}

void ActivityDuanWuView::ClickGetDuiHuan(int index) {
    if (index < 0 || index >= static_cast<int>(duihuanCfg.size()) || index >= kOffers) return;
    GameData& data = GameData::Single();
    ActivityDuanWu& d = data.DuanWu();
    while (d.counts.size() < static_cast<size_t>(kOffers)) d.counts.push_back(0);
    const DuiHuanItem& offer = duihuanCfg[static_cast<size_t>(index)];
    // A reference into the record, taken after the padding above because push_back may move the
    // elements; ++taken below writes through it.
    int& taken = d.counts[static_cast<size_t>(index)];
    if (taken >= offer.limit) {
        Tip(Get("duanwu_usedup", kUsedUp));
        return;
    }
    // All three amounts are tested before the first is spent, so a refusal leaves the ingredients
    // as they were.
    if (d.sz < offer.sz || d.yz < offer.zz || d.mi < offer.mi) {
        Tip(Get("duanwu_nostuff", kNoStuff));
        return;
    }
    d.sz -= offer.sz;
    d.yz -= offer.zz;
    d.mi -= offer.mi;
    // A type other than Bait pays out as money.
    if (offer.propType == GameConfig::PropType::Bait) {
        data.SetBait(data.Bait() + offer.add);
        Tip(Fill("duanwu_gotbait", kGotBait, {Count(offer.add)}));
    } else {
        data.AddMoney(offer.add);
        Tip(Fill("duanwu_gotmoney", kGotMoney, {Count(offer.add)}));
    }
    ++taken;
    data.SaveData();
    RefreshDuiHuan();
}

void ActivityDuanWuView::ClickGetRole() {
    GameData& data = GameData::Single();
    ActivityDuanWu& d = data.DuanWu();
    if (Has(data.Roles(), roleId)) {
        Tip(Get("duanwu_skinowned", kSkinOwned));
        return;
    }
    if (d.sz < kRolePrice || d.yz < kRolePrice || d.mi < kRolePrice) {
        Tip(Get("duanwu_nostuff", kNoStuff));
        return;
    }
    d.sz -= kRolePrice;
    d.yz -= kRolePrice;
    d.mi -= kRolePrice;
    Tip(Get("duanwu_skingot", kSkinGot));
    data.Roles().push_back(roleId);
    data.SaveData();
    // The spent ingredients sit in the area record and the role in the shared one, so both are
    // saved.
    data.SaveUnion();
    RefreshDuiHuan();
}

bool ActivityDuanWuView::AllCards() const {
    const std::vector<int>& zika = GameData::Single().DuanWu().zika;
    // With three pictures, holding cards 0 and 2 fails at i = 1. With no pictures nothing is
    // missing and the answer is true.
    for (int i = 0; i < static_cast<int>(jiziImage.size()); ++i)
        if (!Has(zika, i)) return false;
    return true;
}

void ActivityDuanWuView::RefreshJiZi() {
    GameData& data = GameData::Single();
    const std::vector<int>& zika = data.DuanWu().zika;
    for (size_t i = 0; i < jiziImage.size(); ++i) {
        const float grey = Has(zika, static_cast<int>(i)) ? 0.0f : 1.0f;
        if (jiziImage[i]) jiziImage[i]->SetGrayscale(grey);
        if (i < jiziImage2.size() && jiziImage2[i]) jiziImage2[i]->SetGrayscale(grey);
    }
    const bool owned = Has(data.Ships(), shipID);
    SetButton(btnGetShip, AllCards() && !owned, btnGetSprite,
              owned ? Get("duanwu_claimed", kClaimed) : Get("duanwu_claim", kClaim));
}

void ActivityDuanWuView::ClickGetShip() {
    GameData& data = GameData::Single();
    if (Has(data.Ships(), shipID)) {
        Tip(Get("duanwu_skinowned", kSkinOwned));
        return;
    }
    if (!AllCards()) {
        Tip(Get("duanwu_cardsmissing", kCardsMissing));
        return;
    }
    Tip(Get("duanwu_skingot", kSkinGot));
    data.Ships().push_back(shipID);
    // The cards are kept, so just the shared record has changed and SaveUnion is enough.
    data.SaveUnion();
    RefreshJiZi();
}
