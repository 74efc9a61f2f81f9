#pragma once
// The catch result's widget tree, built in code: a dimmed backdrop, the result panel with the
// depth, the list of lines (template "prefab/ui/ResultItem"), the nothing-caught panel and the
// close button. Starts hidden.
class ResultView;
namespace eng {
class GameObject;
}

class ResultViewPrefab {
public:
    static constexpr char kItemPath[] = "prefab/ui/ResultItem";
    static constexpr int kSortingOrder = 20;

    // Same placement rule as MainViewPrefab::Build; above the main screen and the area's buttons.
    static ResultView* Build(eng::GameObject* canvasParent);
};
