#pragma once
namespace eng {
class GameObject;
}
class MoreGamePanel;

namespace MoreGamePanelPrefab {
constexpr const char* kItemPortrait = "prefab/ui/moregame_item_portrait";
constexpr const char* kItemLandscape = "prefab/ui/moregame_item_landscape";
// The panel with its portrait and landscape layouts, the two entry templates and the loading
// rings, on a canvas of its own above the screens. Its list address and hide list are the
// settings "moreGameUrl" and "moreGameHideIds".
MoreGamePanel* Build(eng::GameObject* canvasParent);
// Has the build a game list to show (the settings name an address)?
bool Enabled();
}  // namespace MoreGamePanelPrefab
