#pragma once
// The seasonal activity windows in the real sea scene, driven by taps: opens the area's event
// window through its button, taps named objects, reads the last tips and takes screenshots.
#include <string>

#include "../fishing/MainViewFixture.h"

namespace eng {
class GameObject;
}

class ActivityScreens {
public:
    explicit ActivityScreens(int area = 0, const std::string& lang = "zh");

    bool Ready() const { return ready_; }
    SeaScreens sea;

    // Taps the object `name` under `root`; false when it is missing or not on screen.
    bool Tap(eng::GameObject* root, const std::string& name, float wait = 0.6f);
    // The area's event button (area 0 "btnDuanWu", area 1 "btnLongMen").
    eng::GameObject* EventButton();
    bool OpenEvent();
    std::string Tip() const;          // the last plain tip
    std::string ActivityTip() const;  // the last activity tip
    // A screenshot "events_{name}"; empty when it failed.
    std::string Shot(const std::string& name) { return sea.Shot("events_" + name); }

private:
    int area_ = 0;
    bool ready_ = false;
};
