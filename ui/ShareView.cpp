#include "ui/ShareView.h"

#include "engine/core/Log.h"

void ShareView::Awake() {
    RegisterInstance();
}

void ShareView::OnDestroy() {
    UnregisterInstance();
}

void ShareView::Show() {
    AnimPopupShow();
}

void ShareView::Hide() {
    AnimPopupHide();
}

void ShareView::ClickShare() {
    // Sharing the clip is the recording host's; this build has none.
    eng::Log::Info("ShareView: no host to share the clip with");
}
