#pragma once
// The settings window: music and sound-effect switches, the two-entry language menu, and the
// action that deletes all saves.
// The customer-service and delete buttons exist in the tree but are not offered.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "ui/ViewBase.h"

class SettingView : public ViewBase, public eng::InstanceSlot<SettingView> {
public:
    // A volume above this counts as switched on; exactly this is off.
    static constexpr float kOnVolume = 0.2f;

    // Scene content: each switch has [0] shown when on and [1] shown when off.
    std::vector<eng::Ref<eng::GameObject>> musicSwitchs;
    std::vector<eng::Ref<eng::GameObject>> soundSwitchs;
    eng::Ref<eng::GameObject> btnKefu;   // customer service
    eng::Ref<eng::GameObject> btnClear;  // delete saves
    // The language menu: entry i (0 English, 1 Chinese) as [0] shown while chosen and [1] while not.
    std::vector<std::vector<eng::Ref<eng::GameObject>>> languageItems;
    bool isMusicOn = true;
    bool isSoundOn = true;

    void Awake() override;
    void OnDestroy() override;

    // Opens the window of the scene's instance (does nothing without one).
    static void Open();
    void Show();
    void Hide();
    void RefreshUI();
    void ClickMusicSwitch(bool on);
    void ClickSoundSwitch(bool on);
    void ClickService();
    // Language menu entry 0 (English) or 1 (Chinese): stored as "LanguageName", every text redrawn.
    void ClickLanguage(int index);
    // Asks first; confirming deletes both saves and writes fresh ones.
    void ClickClear();

};
