/*
 * Shows the sound and language settings and stores each change at once. Every click changes the
 * owner of the setting (the sound manager or the language table), saves the preferences and calls
 * RefreshUI, which reads the state back from those owners, so the pictures show what is really in
 * force.
 */
#include "screens/SettingView.h"

#include "base/EventKeys.h"
#include "base/EventManager.h"
#include "base/LocalInit.h"
#include "core/SoundManager.h"
#include "data/DataCenter.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "fishing/MainView.h"
#include "ui/Tips.h"

namespace {

// Exactly one of the two sides is visible. A short list or an empty slot is skipped, so a switch
// with only one picture works too.
void ShowSwitch(const std::vector<eng::Ref<eng::GameObject>>& sides, bool on) {
    if (sides.size() > 0 && sides[0]) sides[0]->SetActive(on);
    if (sides.size() > 1 && sides[1]) sides[1]->SetActive(!on);
}

// The dialog's texts through the table, so English players read English; the game's own Chinese
// when the table has no row.
std::string Say(const char* key, const char* chinese) {
    return LocalInit::GetOr(key, chinese);
}

}  // namespace

void SettingView::Awake() {
    RegisterInstance();
}

void SettingView::OnDestroy() {
    UnregisterInstance();
}

void SettingView::Open() {
    if (SettingView* view = Instance()) view->Show();
}

void SettingView::Show() {
    // Hidden on each opening, whatever state the scene tree left them in.
    if (btnKefu) btnKefu->SetActive(false);
    if (btnClear) btnClear->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("UIClick");
    RefreshUI();
    AnimPopupShow();
}

void SettingView::Hide() {
    AnimPopupHide();
}

void SettingView::RefreshUI() {
    if (LocalInit* local = LocalInit::Instance()) {
        // GetLanguageIndex goes both ways: here from the stored language to its menu index, in
        // ClickLanguage from the index to the value to store.
        const int chosen = LocalInit::GetLanguageIndex(local->table().language);
        for (size_t i = 0; i < languageItems.size(); ++i)
            ShowSwitch(languageItems[i], static_cast<int>(i) == chosen);
    }
    // The language menu is done first, so a scene without a sound manager still gets it right;
    // only the two switches keep their old pictures.
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // The switches follow the actual volume, not `isMusicOn` and `isSoundOn`. A volume of exactly
    // 0.2 shows as off.
    ShowSwitch(musicSwitchs, sound->Musicvolume() > kOnVolume);
    ShowSwitch(soundSwitchs, sound->Soundvolume() > kOnVolume);
}

void SettingView::ClickMusicSwitch(bool on) {
    eng::Log::Info(std::string("点击音乐开关") + (on ? "True" : "False"));
    isMusicOn = on;
    if (SoundManager* sound = SoundManager::Instance()) sound->SwitchMusic(on);
    // The choice is kept even if the game is closed before the next save flushes the store.
    DataCenter::Instance().SavePreferences();
    RefreshUI();
}

// The same steps as for music: the sound manager is switched before RefreshUI, which would
// otherwise read the old volume and draw the old side.
void SettingView::ClickSoundSwitch(bool on) {
    isSoundOn = on;
    if (SoundManager* sound = SoundManager::Instance()) sound->SwitchSound(on);
    DataCenter::Instance().SavePreferences();
    RefreshUI();
}

void SettingView::ClickService() {}

void SettingView::ClickLanguage(int index) {
    LocalInit* local = LocalInit::Instance();
    if (!local) return;
    eng::Log::Infof("点击语言{0}", index);
    // The table must hold the new language before anything is redrawn, since the redraws below
    // look their texts up again.
    local->table().language = LocalInit::GetLanguageIndex(index);
    local->SaveLanguage();
    DataCenter::Instance().SavePreferences();
    // Texts put on screen by code rather than by key follow at once too.
    if (MainView* main = MainView::Instance()) main->RefreshUI();
    // Sent although the amount is the same, so that listeners write their money texts anew.
    EventManager::Single().InvokeEvent(EventKeys::refresh_money);
    RefreshUI();
}

// Without the tips object there is no way to ask, so nothing is deleted.
void SettingView::ClickClear() {
    Tips* tips = Tips::single();
    if (!tips) return;
    tips->ShowDialog(
        Say("settingdeleteask", "删除所有存档?"),
        [] {
            GameData::Single().DeleteData();
            // Looked up again rather than captured: the answer comes later, when the earlier
            // pointer may no longer be valid.
            if (Tips* t = Tips::single()) t->ShowTip(Say("settingdeleted", "存档已删除!"), 0);
        },
        {}, Say("settingdeletetitle", "提示"), Say("settingdelete", "删除"), Say("settingcancel", "取消"),
        true);
}
