#pragma once
// The settings window's widget tree, built in code: the music and sound switches, the customer-service
// and delete-saves buttons (not offered) and the close button. Wires the main screen's settings
// button. Starts hidden. Tappable objects: "BtnMusicOn", "BtnMusicOff", "BtnSoundOn", "BtnSoundOff",
// "BtnKefu", "BtnClear", "BtnSettingClose".
class SettingView;
class MainView;
namespace eng {
class GameObject;
}

class SettingViewPrefab {
public:
    static constexpr int kSortingOrder = 36;

    // The window on its own canvas under `canvasParent`; the main screen's hookup when `main` is given.
    static SettingView* Build(eng::GameObject* canvasParent, MainView* main);
};
