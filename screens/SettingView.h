#pragma once
// The settings window: music and sound-effect switches, and the action that deletes all saves.
// The customer-service and delete buttons exist in the tree but are not offered.
#include <vector>

#include "engine/Object.h"
#include "screens/ViewBase.h"

class SettingView : public ViewBase {
public:
    static SettingView* Instance() { return instance_.Get(); }

    // A volume above this counts as switched on; exactly this is off.
    static constexpr float kOnVolume = 0.2f;

    // Scene content: each switch has [0] shown when on and [1] shown when off.
    std::vector<eng::Ref<eng::GameObject>> musicSwitchs;
    std::vector<eng::Ref<eng::GameObject>> soundSwitchs;
    eng::Ref<eng::GameObject> btnKefu;   // customer service
    eng::Ref<eng::GameObject> btnClear;  // delete saves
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
    // Asks first; confirming deletes both saves and writes fresh ones.
    void ClickClear();

private:
    static inline eng::Ref<SettingView> instance_;
};
