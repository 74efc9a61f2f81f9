#pragma once
// The Dragon Boat festival window, opened from the sunny bay's event button while the event runs.
// Two pages: the exchange (ingredients for bait or coins, and 20 of each for the festival role)
// and the word cards (every card collected claims the festival ship). Ingredients, offer counts
// and cards live in the area record; the two skins in the shared record.
#include <memory>
#include <string>
#include <vector>

#include "activities/DuiHuanChild.h"
#include "engine/core/Singleton.h"
#include "engine/time/Clock.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GrayscaleController.h"
#include "ui/ViewBase.h"

class ActivityDuanWuView : public ViewBase, public eng::InstanceSlot<ActivityDuanWuView> {
public:
    static constexpr int kRolePrice = 20;  // of each ingredient
    static constexpr int kOffers = 12;     // offers the area record keeps counts for

    // Texts of the window, the buttons and the tips.
    static constexpr const char* kTimeOut = "活动剩余时间\n{0}天{1}小时";
    static constexpr const char* kExchange = "兑换";
    static constexpr const char* kExchanged = "已兑换";
    static constexpr const char* kSoldOut = "已领完";
    static constexpr const char* kLimit = "限购: {0}/{1}";
    static constexpr const char* kRoleLimitLeft = "限购:1/1";
    static constexpr const char* kRoleLimitUsed = "限购:0/1";
    static constexpr const char* kClaim = "领取";
    static constexpr const char* kClaimed = "已领取";
    static constexpr const char* kNoStuff = "材料不足";
    static constexpr const char* kUsedUp = "已达对换上限";
    static constexpr const char* kSkinOwned = "已领取皮肤";
    static constexpr const char* kCardsMissing = "未集齐字卡";
    static constexpr const char* kSkinGot = "恭喜获得皮肤";
    static constexpr const char* kGotBait = "获得{0}鱼饵";
    static constexpr const char* kGotMoney = "获得{0}金钱";

    // Scene content.
    eng::Ref<eng::GameObject> duihuan;                  // page 0
    eng::Ref<eng::GameObject> jizi;                     // page 1
    std::shared_ptr<eng::Sprite> btnSprite[2];          // tabs: [0] plain, [1] selected
    std::vector<eng::Ref<eng::Image>> btnImage;         // the tabs' pictures
    std::vector<DuiHuanItem> duihuanCfg;                // the offers, at most kOffers
    int shipID = 0;                                     // the ship of the card page
    int roleId = 0;                                     // the role of the exchange page
    std::vector<eng::Ref<DuiHuanChild>> duiHuanChild;   // one panel per offer
    eng::Ref<eng::Text> tzz, tmi, tsz;                  // leaves, rice, rope held
    eng::Ref<eng::Text> tRoleCount;
    eng::Ref<eng::Text> tTimeOut;
    std::vector<eng::Ref<GrayscaleController>> jiziImage, jiziImage2;  // card id = position
    eng::Ref<eng::Image> btnGetShip, btnGetRole;
    std::shared_ptr<eng::Sprite> btnGetSprite[2];  // [0] available, [1] unavailable
    int nowIndex = -1;                             // page shown: 0 exchange, 1 cards, −1 none

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void Init();
    void OnClickTable(int index);
    void RefreshDuiHuan();
    void RefreshJiZi();
    void ClickGetDuiHuan(int index);
    void ClickGetRole();
    void ClickGetShip();
    void ClickClose();

    // "活动剩余时间…" for `now`; empty when the end date does not read. Past the end the
    // numbers stay at 0 rather than going negative.
    std::string TimeOutText(const eng::LocalDateTime& now) const;
    // Every card 0 … n − 1 collected (n = the number of cards on the page).
    bool AllCards() const;

private:
    static void SetButton(const eng::Ref<eng::Image>& button, bool available, const std::shared_ptr<eng::Sprite>* sprites,
                          const std::string& text);
};
