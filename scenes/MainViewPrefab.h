#pragma once
// The main screen's widget tree, built in code: the top counters, the main panel (context action,
// the other windows' buttons, record depth, bag doubling) and the fishing panel (steering, read-outs,
// depth gauge, sinker and deep-water tips).
class MainView;
namespace eng {
class GameObject;
}

class MainViewPrefab {
public:
    // Sorting order of the screen's own canvas (when it makes one).
    static constexpr int kSortingOrder = 10;

    // Builds the screen on a canvas of its own at kSortingOrder under `canvasParent` (nested and
    // sorting on its own when `canvasParent` is in a canvas; a root object when it is null).
    static MainView* Build(eng::GameObject* canvasParent);
};
