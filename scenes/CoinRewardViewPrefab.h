#pragma once
// The coin reward window's widget tree, built in code: dimmed backdrop, panel with the plain and the
// tripled amounts (coins, and dragon scales when there are any), the take button and the advert
// button. Starts hidden. Tappable objects: "BtnGet", "BtnGetX3".
class CoinRewardView;
class MainView;
namespace eng {
class GameObject;
}

class CoinRewardViewPrefab {
public:
    static constexpr int kSortingOrder = 42;

    // The window on its own canvas under `canvasParent`; the main screen's hookup when `main` is given.
    static CoinRewardView* Build(eng::GameObject* canvasParent, MainView* main);
};
