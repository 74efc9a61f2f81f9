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

    // Where the sea area's own buttons go: a node covering the main panel (so they hide during a
    // cast), drawn above the sea and under the context action. The scene builds its area part
    // there and sets MainView::area before the first frame.
    static constexpr char kAreaRoot[] = "Area";
    static eng::GameObject* AreaRoot(MainView* view);
};
