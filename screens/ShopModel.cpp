/*
 * Keeps the gear record for the tab on show and turns an upgrade request into a coin payment or a
 * rewarded advert. Switching tabs stores the tab and reloads the record from the config tables at
 * the level held in GameData. An upgrade changes that level first and then reloads the same way,
 * so the panel and the next price check read the new record. Listeners hear of a reload through
 * OnDataChanged and of a raised level through OnUpgraded, in that order.
 */
#include "screens/ShopModel.h"

#include "base/LocalInit.h"
#include "data/ConfigInit.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdsBridge.h"
#include "ui/Tips.h"

namespace {

using Tab = GameConfig::ShopItemType;

constexpr const char* kNoRecordTip = "获取强化异常，请联系客服！\n{0}";

std::shared_ptr<const IShopViewData> Record(const ConfigInit& config, Tab tab, int level) {
    // A tab outside the five named cases falls to the knife, here and in TabName, Level, MaxLevel
    // and SetLevel. These switches must agree, or a tab would read one gear's level and raise
    // another's.
    switch (tab) {
        case Tab::Rod:
            return config.GetRodConfigData(level);
        case Tab::Hook:
            return config.GetHookConfigData(level);
        case Tab::HookMaterial:
            return config.GetHookMatConfigData(level);
        case Tab::Sinker:
            return config.GetSinkerConfigData(level);
        case Tab::Light:
            return config.GetLightConfigData(level);
        default:
            return config.GetKnifeConfigData(level);
    }
}

void ShowTip(const std::string& text) {
    if (Tips* tips = Tips::single()) tips->ShowTip(text);
}

}  // namespace

std::string ShopModel::TabName(Tab tab) {
    switch (tab) {
        case Tab::Rod:
            return "Rod";
        case Tab::Hook:
            return "Hook";
        case Tab::HookMaterial:
            return "HookMaterial";
        case Tab::Sinker:
            return "Sinker";
        case Tab::Light:
            return "Light";
        default:
            return "Knife";
    }
}

std::string ShopModel::FillIn(const std::string& format, const std::string& value) {
    return LocalInit::FillIn(format, {value});
}

std::shared_ptr<const IShopViewData> ShopModel::RecordAt(Tab tab, int level) {
    const ConfigInit* config = ConfigInit::Instance();
    return config ? Record(*config, tab, level) : nullptr;
}

int ShopModel::Level(Tab tab) {
    const GameData& data = GameData::Single();
    switch (tab) {
        case Tab::Rod:
            return data.RodLevel();
        case Tab::Hook:
            return data.HookLevel();
        case Tab::HookMaterial:
            return data.MatLevel();
        case Tab::Sinker:
            return data.SinkerLevel();
        case Tab::Light:
            return data.LightLevel();
        default:
            return data.KnifeLevel();
    }
}

int ShopModel::MaxLevel(Tab tab) {
    const ConfigInit* config = ConfigInit::Instance();
    // Without tables the top level is 0, so UpgradeItemWithAd refuses any level from 0 up.
    if (!config) return 0;
    switch (tab) {
        case Tab::Rod:
            return config->MaxRodLevel();
        case Tab::Hook:
            return config->MaxHookLevel();
        case Tab::HookMaterial:
            return config->MaxHookMatLevel();
        case Tab::Sinker:
            return config->MaxSinkerLevel();
        case Tab::Light:
            return config->MaxLightLevel();
        default:
            return config->MaxKnifeLevel();
    }
}

void ShopModel::SetLevel(Tab tab, int level) {
    GameData& data = GameData::Single();
    switch (tab) {
        case Tab::Rod:
            data.SetRodLevel(level);
            break;
        case Tab::Hook:
            data.SetHookLevel(level);
            break;
        case Tab::HookMaterial:
            data.SetMatLevel(level);
            break;
        case Tab::Sinker:
            data.SetSinkerLevel(level);
            break;
        case Tab::Light:
            data.SetLightLevel(level);
            break;
        default:
            data.SetKnifeLevel(level);
            break;
    }
}

void ShopModel::RefreshData() {
    const ConfigInit* config = ConfigInit::Instance();
    std::shared_ptr<const IShopViewData> record =
        config ? Record(*config, CurrentTab, Level(CurrentTab)) : nullptr;
    if (!record) {
        std::string format = LocalInit::Get("upgradeerror");
        // Used when the localisation lookup gives no text; its {0} takes the tab's name.
        if (format.empty()) format = kNoRecordTip;
        ShowTip(FillIn(format, TabName(CurrentTab)));
        return;
    }
    // The record and the tab it belongs to change together and before the event, so a listener
    // that calls Upgrade finds RecordIsCurrent true.
    shopViewData = std::move(record);
    dataTab_ = CurrentTab;
    if (OnDataChanged) OnDataChanged();
}

void ShopModel::SwitchTab(Tab tab) {
    CurrentTab = tab;
    RefreshData();
}

void ShopModel::Upgrade() {
    // A tab whose record failed to load still shows another tab's price: nothing to buy there.
    if (!RecordIsCurrent() || shopViewData->IsMaxLevel()) return;
    // Exact money is enough: 500 coins against a price of 500 pays and leaves 0, while 499 asks
    // for the advert.
    if (GameData::Single().Money() >= shopViewData->Price()) {
        UpgradeItemWithAd(false);
        return;
    }
    // The reward raises the tab the advert was asked on, even if the player switched meanwhile.
    const Tab tab = CurrentTab;
    // The reward can arrive after the model is gone. The weak pointer expires with alive_, so it
    // is tested before `this` is touched.
    std::weak_ptr<int> alive = alive_;
    AdsBridge::instance().ShowReward(
        AdKeys::key1,
        [this, alive, tab] {
            if (alive.expired()) return;
            const Tab shown = CurrentTab;
            // UpgradeItemWithAd works on CurrentTab, so the tab asked for takes its place during
            // the call. SwitchTab then brings back the tab on show and reloads its record.
            CurrentTab = tab;
            UpgradeItemWithAd(true);
            if (shown != tab) SwitchTab(shown);
        },
        [](const std::string& error) { ShowTip(error); }, RewardAdPoint::工具强化);
}

void ShopModel::UpgradeItemWithAd(bool isAd) {
    GameData& data = GameData::Single();
    const int level = Level(CurrentTab);
    // Checked at this point too, because the level may have risen between the advert's request and
    // its reward.
    if (level >= MaxLevel(CurrentTab)) return;
    if (!isAd) {
        if (!RecordIsCurrent()) return;
        // The price must go before RefreshData, which swaps in the next level's record: rising
        // from 3 to 4 costs the Price of the level 3 record. Funds are not checked here; Upgrade
        // compares them first.
        data.AddMoney(-shopViewData->Price());
    }
    SetLevel(CurrentTab, level + 1);
    eng::Log::Infof("ShopModel: {0} up to level {1}{2}", TabName(CurrentTab), level + 1,
                    isAd ? " (advert)" : "");
    RefreshData();
    if (isAd) data.SaveData();
    if (OnUpgraded) OnUpgraded();
}
