#pragma once
// The sea map's widget tree, built in code (dimmed backdrop, panel with the sea picture, one spot
// per sea area, the ship, the status text, travel, advert and close buttons). Wires the main
// screen's map button to the window.
class MainView;
class MapView;
namespace eng {
class GameObject;
}

class MapViewPrefab {
public:
    static constexpr int kSortingOrder = 31;

    // The window on its own canvas under `canvasParent`, one spot per area of the loaded map
    // table; the button hookup on `main` when given. Starts hidden.
    static MapView* Build(eng::GameObject* canvasParent, MainView* main);
};
