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

    // Builds the screen under `canvasParent`: under its canvas when it is (or sits in) one, else
    // under a new overlay canvas made as its child (or as a root object when it is null).
    static MainView* Build(eng::GameObject* canvasParent);
};
