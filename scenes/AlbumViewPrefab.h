#pragma once
// The album's widget tree, built in code: dimmed backdrop, the panel with its title, the star bar
// and its boxes, three collection tabs, the scrolling grid of entries, the reward preview and the
// entry detail pop-ups, and the close button. Wires the main screen's album button to the window.
class AlbumView;
class MainView;
namespace eng {
class GameObject;
}

class AlbumViewPrefab {
public:
    static constexpr char kItemPath[] = "prefab/ui/AlbumItem";
    static constexpr char kBoxPath[] = "prefab/ui/AlbumBox";
    static constexpr char kLinePath[] = "prefab/ui/AlbumPropLine";
    static constexpr int kSortingOrder = 30;

    // The window on its own canvas under `canvasParent`; the button hookup on `main` when given.
    // Starts hidden. Tappable objects: "Tab_1", "Tab_3", "Tab_4" (collections), "Box_{id}",
    // "BtnClose"; every entry; "BoxMask" (closes the preview) and "ShowMask" (closes the detail).
    static AlbumView* Build(eng::GameObject* canvasParent, MainView* main);
};
