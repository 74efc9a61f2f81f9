#pragma once
// The notice pop-up of the first sea area.
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/ViewBase.h"

class Notice : public ViewBase, public eng::InstanceSlot<Notice> {
public:
    // Scene content; nothing reads them.
    eng::Ref<eng::Toggle> toggle;
    eng::Ref<eng::Text> btnText;

    void Awake() override;
    void OnDestroy() override;

    void Show() { AnimPopupShow(); }
    void Hide() { AnimPopupHide(); }
    void ClickClose() { AnimPopupHide(); }

};
