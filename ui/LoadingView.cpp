/*
 * Picks the area's picture before the cover appears, so the previous one doesn't show first. Show
 * also resets the opacity to full, since an earlier fade-out leaves it at zero.
 */
#include "ui/LoadingView.h"

void LoadingView::Awake() {
    RegisterInstance();
}

void LoadingView::OnDestroy() {
    UnregisterInstance();
}

void LoadingView::ChoosePicture(int index) {
    if (index < 0 || index >= static_cast<int>(sps.size()) || !image) return;
    image->sprite = sps[static_cast<size_t>(index)];
}

void LoadingView::Show(int index) {
    ChoosePicture(index);
    ShowWithoutAnim();
    if (canvasGroup) canvasGroup->alpha = 1;
}

void LoadingView::ShowWithAlpha(int index) {
    ChoosePicture(index);
    AnimAlphaShow();
}

void LoadingView::Hide() {
    AnimAlphaHide();
}
