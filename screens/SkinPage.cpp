/*
 * Decides what a skin page offers for the record on show and carries out the claim, the use and
 * the advert claim. The derived page supplies the record, the owned list and the id in use through
 * virtual calls, so the same rules serve roles and ships. RefreshRecord picks one button or a
 * condition line from ownership and unlock type. ClickGet and ClickAds then change the owned list
 * or the id in use, adjust the buttons themselves and save the shared record.
 */
#include "screens/SkinPage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/LocalInit.h"
#include "core/AreaManager.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/Tips.h"

namespace {

using Unlock = GameConfig::SkinUnlockConfig;

void ShowTip(const std::string& text) {
    if (Tips* tips = Tips::single()) tips->ShowTip(text);
}

// Keys of the buttons, the tip and the bonus line in the localisation table.
const char* KeyOf(const char* chinese) {
    // The texts are compared by content, so any copy of a constant finds its key. A text that
    // matches none of the four gets the bonus line's key, so a new button text needs its own line
    // here.
    if (std::strcmp(chinese, SkinPage::kUse) == 0) return "skinuse";
    if (std::strcmp(chinese, SkinPage::kClaim) == 0) return "skinclaim";
    if (std::strcmp(chinese, SkinPage::kFreeClaim) == 0) return "skinfreeclaim";
    if (std::strcmp(chinese, SkinPage::kClaimed) == 0) return "skinclaimed";
    return "skinbuff";
}

bool Owns(const std::vector<int>& owned, int id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void SkinPage::SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

std::string SkinPage::Localised(const char* chinese) {
    return LocalInit::GetOr(KeyOf(chinese), chinese);
}

std::string SkinPage::BuffText(float buff) {
    // Written as a negation so that a NaN is turned away along with zero and negative values.
    if (!(buff > 0)) return "";
    // "{0:0}" shows the percentage rounded to a whole number.
    std::string format = Localised(kBuff);
    const std::string rounded = "{0:0}";
    // The replacement no longer contains the searched text, so the loop ends. FillIn is then given
    // the plain {0} form.
    for (size_t at = format.find(rounded); at != std::string::npos; at = format.find(rounded))
        format.replace(at, rounded.size(), "{0}");
    // Halves round away from zero: a buff of 0.125 gives 12.5 and shows as 13.
    const long percent = std::lround(static_cast<double>(buff) * 100.0);
    return LocalInit::FillIn(format, {std::to_string(percent)});
}

std::string SkinPage::LockText(const SkinConfig& record, const std::string& lockKey) {
    std::string format = LocalInit::Get(lockKey);
    if (format.empty()) format = record.conditionDesc;
    // Texts for the other unlock types go out as they are, with no number filled in.
    if (record.unlockType != static_cast<int>(Unlock::depth)) return format;
    return LocalInit::FillIn(format, {std::to_string(record.condition)});
}

bool SkinPage::DepthReached(const SkinConfig& record) {
    return AreaManager::single().CurrentArea == record.area &&
           GameData::Single().MaxDepth() >= record.condition;
}

void SkinPage::RefreshRecord() {
    const SkinConfig* record = Shown();
    // Everything optional is hidden first, so each branch below has to switch on just what it
    // needs and nothing stays from the previous record.
    SetActive(btnGet, false);
    SetActive(btnAds, false);
    SetActive(usedNow, false);
    if (tLock) tLock->gameObject()->SetActive(false);
    if (!record) {
        SetText(tName, "");
        SetText(tBuff, "");
        return;
    }
    SetText(tName, ShownName());
    SetText(tBuff, BuffText(record->buff));
    const bool inUse = record->id == InUse();
    SetActive(usedNow, inUse);

    auto offer = [this](const char* label) {
        SetActive(btnGet, true);
        SetText(getLable, Localised(label));
    };
    auto lock = [this](const std::string& text) {
        if (!tLock) return;
        tLock->gameObject()->SetActive(true);
        tLock->SetText(text);
    };
    // Ownership is tested before the unlock type, so an owned skin stays usable even when its
    // depth condition does not hold in the current area.
    if (Owns(Owned(), record->id)) {
        if (!inUse) offer(kUse);
        return;
    }
    switch (static_cast<Unlock>(record->unlockType)) {
        case Unlock::depth:
            if (DepthReached(*record))
                offer(kClaim);
            else
                lock(LockText(*record, LockKey()));
            break;
        case Unlock::activity:
            // An activity record shows its condition and no button; this page has no way to claim
            // it.
            lock(LockText(*record, LockKey()));
            break;
        case Unlock::ads:
            SetActive(btnAds, true);
            break;
        // An unlock type outside the three above counts as free, and ClickGet lets it through in
        // the same way.
        default:
            offer(kFreeClaim);
            break;
    }
}

void SkinPage::ClickGet() {
    const SkinConfig* record = Shown();
    if (!record) return;
    std::vector<int>& owned = Owned();
    const int id = record->id;
    if (Owns(owned, id)) {
        // The float product truncated, as the save's own repair computes it.
        const int percent = static_cast<int>(record->buff * 100.0f);
        // The page applies the id and bonus before the save at the end. The buttons are set by
        // hand because RefreshRecord is not run here.
        PutToUse(id, percent);
        SetActive(btnGet, false);
        SetActive(usedNow, true);
    } else {
        // The button shows only for a claimable record; a call from elsewhere grants no locked one.
        if (record->unlockType == static_cast<int>(Unlock::activity) ||
            record->unlockType == static_cast<int>(Unlock::ads) ||
            (record->unlockType == static_cast<int>(Unlock::depth) && !DepthReached(*record))) {
            eng::Log::Warning("SkinPage: refused a claim of skin " + std::to_string(id) + " still locked");
            return;
        }
        // btnGet stays up with the use text, so the next tap finds the id owned and takes the
        // branch above. With owned ids 1 and 2, claiming 3 adds it to the list and leaves the id
        // in use as it was.
        owned.push_back(id);
        ShowTip(Localised(kClaimed));
        SetText(getLable, Localised(kUse));
        OnClaimed(id);
    }
    GameData::Single().SaveUnion();
}

void SkinPage::ClickAds() {
    const SkinConfig* record = Shown();
    if (!record) return;
    const int id = record->id;
    // The list lives in the shared record for the whole run: the reward counts even when the
    // window was closed meanwhile.
    std::vector<int>* list = &Owned();
    eng::Ref<SkinPage> self(this);
    AdsBridge::instance().ShowReward(
        AdKeys::key1,
        [self, list, id] {
            // The id may have been added since the request, for instance by another reward, and
            // must not be listed twice.
            if (!Owns(*list, id)) list->push_back(id);
            GameData::Single().SaveUnion();
            ShowTip(Localised(kClaimed));
            // The grant, save and tip are done by now and need no page; what follows touches the
            // page's own objects.
            if (!self) return;
            // The player may have moved on to another record meanwhile.
            const SkinConfig* shown = self->Shown();
            if (shown && shown->id == id) {
                SetActive(self->btnAds, false);
                SetActive(self->btnGet, true);
                SetText(self->getLable, Localised(kUse));
            }
            // Called even when another record is on show, since the page's mark for this id has to
            // change too.
            self->OnClaimed(id);
        },
        [](const std::string& error) { ShowTip(error); }, RewardAdPoint::解锁皮肤);
}
