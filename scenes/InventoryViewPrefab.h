#pragma once
// The inventory window's widget tree, built in code: a dimmed backdrop, a panel with the title,
// two scrolling columns of entries (templates "prefab/ui/InventoryLeft" and
// "prefab/ui/InventoryRight") and a close button. Wires the main screen's bag button and its fish
// and meat counters to the window. Starts hidden.
class InventoryView;
class MainView;
namespace eng {
class GameObject;
}

class InventoryViewPrefab {
public:
    static constexpr char kLeftPath[] = "prefab/ui/InventoryLeft";
    static constexpr char kRightPath[] = "prefab/ui/InventoryRight";
    static constexpr int kSortingOrder = 30;

    static InventoryView* Build(eng::GameObject* canvasParent, MainView* main);
};
