#pragma once
// The shop window's widget tree, built in code: dimmed backdrop, panel with six gear tabs, the
// item panel (picture, name, pips, attribute, price and upgrade button, lock panel, sinker
// switch) and the close button. Wires the main screen's shop button to the window.
class ShopView;
class MainView;
namespace eng {
class GameObject;
}

class ShopViewPrefab {
public:
    static constexpr int kSortingOrder = 30;

    // The window on its own canvas under `canvasParent`; the button hookup on `main` when given.
    // Starts hidden. Tappable objects: "Tab_0" … "Tab_5", "BtnUpgrade", "BtnClose", "BtnOn", "BtnOff".
    static ShopView* Build(eng::GameObject* canvasParent, MainView* main);
};
