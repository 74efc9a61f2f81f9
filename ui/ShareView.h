#pragma once
// Offers a recorded clip for sharing on hosts that record the screen. The sharing itself belongs
// to the host; in this build the share button does nothing.
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "ui/ViewBase.h"

class ShareView : public ViewBase, public eng::InstanceSlot<ShareView> {
public:
    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void ClickShare();

};
