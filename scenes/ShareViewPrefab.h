#pragma once
// The share window's widget tree, built in code: a small panel with the share and close buttons.
// Starts hidden. Tappable objects: "BtnShare", "BtnShareClose".
class ShareView;
class MainView;
namespace eng {
class GameObject;
}

class ShareViewPrefab {
public:
    static constexpr int kSortingOrder = 44;

    // The window on its own canvas under `canvasParent`; the main screen's hookup when `main` is given.
    static ShareView* Build(eng::GameObject* canvasParent, MainView* main);
};
