#pragma once
// The unlock announcement, built in code: the light's and the sinker's pictures in the middle of
// the screen, on a canvas of their own above the catch result. Wires the main screen's and the
// catch result's unlock checks to it. Starts hidden and never takes a tap.
class MainView;
class ResultView;
class UnlockView;
namespace eng {
class GameObject;
}

class UnlockViewPrefab {
public:
    static constexpr int kSortingOrder = 40;
    static constexpr char kLightPicture[] = "Image/light/zhaomin_1";
    static constexpr char kSinkerPicture[] = "Image/sinker/yuzhui_1";

    // The checks of `main` and `result` are wired when given.
    static UnlockView* Build(eng::GameObject* canvasParent, MainView* main, ResultView* result);
};
