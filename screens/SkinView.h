#pragma once
// The skin screen: two tabbed pages, roles (a grid of heads) and ships (a carousel). Opened
// from the main screen's skin button; the pages are rebuilt whenever they are shown.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/ViewBase.h"

class SkinRole;
class SkinShip;

class SkinView : public ViewBase, public eng::InstanceSlot<SkinView> {
public:
    // Scene content.
    eng::Ref<SkinRole> skinRole;                 // page 0
    eng::Ref<SkinShip> skinShip;                 // page 1
    std::shared_ptr<eng::Sprite> btnSprite[2];   // tab pictures: [0] plain, [1] selected
    std::vector<eng::Ref<eng::Image>> btnImage;  // the tabs' pictures, page order
    int nowIndex = -1;                           // page shown: 0 roles, 1 ships, −1 none

    void Awake() override;
    void OnDestroy() override;

    // Opens the window of the scene's instance (does nothing without one).
    static void Open();
    // Sound, pop-up entrance, the roles page.
    void Show();
    void Hide();
    // The roles page without sound or animation.
    void Init();
    // Shows page `index` (1 ships, anything else roles); nothing when it is shown already.
    void OnClickTable(int index);
    void ClickClose();

};
