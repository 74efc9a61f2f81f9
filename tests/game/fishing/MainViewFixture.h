#pragma once
// The fishing scene's two screens in the real game: boots the harness into the sea scene and,
// while that scene does not build the screens itself, builds them there the way the scene does
// (dialog service, advert host, fishing loop, main screen and result on one canvas).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "harness/GameHarness.h"

namespace eng {
class GameObject;
}
class FishingLogic;
class MainView;
class ResultView;

class SeaScreens {
public:
    // Boots into "FishingBoats_{area}" (a restart in a prepared data folder for areas above 0).
    explicit SeaScreens(int area = 0, const std::string& lang = "zh");
    ~SeaScreens();

    bool ok() const { return ok_; }
    GameHarness& game() { return *game_; }
    MainView& main();
    ResultView& result();
    FishingLogic& logic();

    // Steps `seconds` of game time (whole frames of the harness step).
    void Wait(float seconds);
    // Taps the centre of a UI object, as a finger would.
    void TapOn(eng::GameObject* object);
    // The last floating tip's text.
    std::string LastTip() const;
    // A screenshot under the test build's "screenshots" folder; the full path, or empty.
    std::string Shot(const std::string& name);

    static constexpr float kStep = 1.0f / 60.0f;

private:
    void BuildScreens();

    std::unique_ptr<GameHarness> game_;
    std::string ownDir_;
    bool ok_ = false;
};
