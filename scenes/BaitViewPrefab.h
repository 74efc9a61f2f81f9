#pragma once
// The bait window's widget tree, built in code (dimmed backdrop, panel with the three advert
// rewards over a progress bar, watch and close buttons), and the recovery countdown badge beside
// the main screen's bait counter. Wires the main screen's bait button to the window.
class BaitView;
class MainView;
namespace eng {
class GameObject;
}

class BaitViewPrefab {
public:
    static constexpr int kSortingOrder = 30;

    // The window on its own canvas under `canvasParent`; the badge and the button hookup on
    // `main` when given. Starts hidden.
    static BaitView* Build(eng::GameObject* canvasParent, MainView* main);
};
