#pragma once
// The skin screen's widget tree, built in code: dimmed backdrop, panel with the two tabs, the
// roles page (preview, head grid, name, bonus, buttons) and the ships page (carousel with arrows,
// name, bonus, buttons), and the close button. Wires the main screen's skin button to it.
class SkinView;
class MainView;
namespace eng {
class GameObject;
}

class SkinViewPrefab {
public:
    static constexpr int kSortingOrder = 30;

    // The window on its own canvas under `canvasParent`; the button hookup on `main` when given.
    // Starts hidden. Tappable objects: "Tab_0", "Tab_1", "BtnClose"; on each page "BtnGet",
    // "BtnAds"; the heads "Head_{id}"; on the ships page "BtnLeft", "BtnRight".
    static SkinView* Build(eng::GameObject* canvasParent, MainView* main);
};
