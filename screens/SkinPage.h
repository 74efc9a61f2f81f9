#pragma once
// What the role page and the ship page share: the record shown with its name, bonus and
// condition, and the claim, use and advert buttons. A record is locked → claimable (its
// condition met, or free) → owned → in use; ownership and the choice in use live in the shared
// save record, the percent bonus in the area record.
#include <string>
#include <vector>

#include "data/SkinConfig.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class SkinPage : public eng::Component {
public:
    // Texts of the buttons and the tip, and the bonus line (the number in {0:0}, rounded).
    static constexpr const char* kUse = "使用";
    static constexpr const char* kClaim = "领取";
    static constexpr const char* kFreeClaim = "免费领取";
    static constexpr const char* kClaimed = "领取成功!";
    static constexpr const char* kBuff = "金钱收益 +{0:0}%";

    // Scene content.
    eng::Ref<eng::GameObject> btnGet;   // claim or use
    eng::Ref<eng::GameObject> btnAds;   // claim by a rewarded advert
    eng::Ref<eng::GameObject> usedNow;  // the "in use" mark
    eng::Ref<eng::Text> tName;
    eng::Ref<eng::Text> getLable;  // the text of btnGet
    eng::Ref<eng::Text> tLock;     // the condition while locked
    eng::Ref<eng::Text> tBuff;

    // The bonus line of `buff` (a fraction) in the language in use; empty for no bonus.
    static std::string BuffText(float buff);
    // The condition line of a locked record: the localised `lockKey` when the table has one, else
    // the record's own `conditionDesc`; `condition` fills {0} for a depth unlock.
    static std::string LockText(const SkinConfig& record, const std::string& lockKey);
    // The localised text of a button or tip, `chinese` when the table has none.
    static std::string Localised(const char* chinese);

    // A depth record is claimable only in its own area once the area's record depth reaches it.
    static bool DepthReached(const SkinConfig& record);

    // btnGet. Owned: put to use. Not owned: claimed (a second tap then puts it to use). Saved
    // either way.
    void ClickGet();
    // btnAds: a rewarded advert claims the record on show; a failure shows its text and grants
    // nothing.
    void ClickAds();

protected:
    // The record on show (null for none), its localised name and the key of its condition line.
    virtual const SkinConfig* Shown() const = 0;
    virtual std::string ShownName() const = 0;
    virtual std::string LockKey() const = 0;
    // The owned ids and the id in use (shared record).
    virtual std::vector<int>& Owned() const = 0;
    virtual int InUse() const = 0;
    // Puts `id` to use with a bonus of `percent`: the id in use, the area's bonus and the event.
    virtual void PutToUse(int id, int percent) = 0;
    // The page's own reaction to a claim (the role grid drops the lock mark).
    virtual void OnClaimed(int /*id*/) {}

    // Name, bonus, in-use mark and the button or condition that fits the record shown.
    void RefreshRecord();

private:
    static void SetActive(const eng::Ref<eng::GameObject>& obj, bool active);
};
